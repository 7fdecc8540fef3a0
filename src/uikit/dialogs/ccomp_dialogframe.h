// The base of the framed dialogs: a title bar with an OK button, above a content area that the derived dialog fills.
#pragma once

#include <QDialog>

class QComboBox;
class QHBoxLayout;
class QStyledItemDelegate;

class CComp_DialogFrame : public QDialog {
    Q_OBJECT

public:
    // At least 1000 x 800, until the derived dialog says otherwise. It is shown in the middle of the screen.
    explicit CComp_DialogFrame(const QString& title, QWidget* parent = nullptr);

    // Puts a widget into the title bar, just before the OK button.
    void addTitleWgt(QWidget* widget);

    // The kit's style sheets, followed by the extra rules.
    static void setDefaultWgt(QWidget* target, const QString& extraStyle = {});
    static void setStyleCombobox(QComboBox* box, QStyledItemDelegate* delegate, const QString& extraStyle = {});

public slots:
    virtual void acceptDialog();

protected:
    QWidget* content() const { return m_content; }

    void showEvent(QShowEvent* event) override;

private:
    QWidget* createTitleBar(const QString& title);

    QWidget* m_content;
    QHBoxLayout* m_titleLayout = nullptr;
};
