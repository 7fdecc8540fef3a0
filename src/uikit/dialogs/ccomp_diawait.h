// Shows the wait picture while a piece of work runs on a pool thread. Construct it, then call exec().
#pragma once

#include <QDialog>
#include <QFuture>

#include <functional>

class CComp_DiaWait : public QDialog {
    Q_OBJECT

public:
    explicit CComp_DiaWait(std::function<void()> work, QWidget* parent = nullptr);
    // Waits for the work.
    ~CComp_DiaWait() override;

    // Returns when the work has, and no sooner; all that it wrote is then visible to the caller.
    int exec() override;

public slots:
    void finish();
    void reject() override;

private:
    std::function<void()> m_work;
    QFuture<void> m_task;
    bool m_finished = false;
};
