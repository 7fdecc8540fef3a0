// Shows the wait picture while a piece of work runs on another thread. Construct it, then call exec().
#pragma once

#include <QDialog>

#include <functional>
#include <future>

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

signals:
    void workEnded();

private:
    std::future<void> m_task;
    bool m_finished = false;
};
