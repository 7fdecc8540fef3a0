// A small floating window of read-only text, with a close button.
#pragma once

#include <QWidget>

class QPushButton;
class QTextBrowser;

class TextShowWidget : public QWidget {
    Q_OBJECT

public:
    // It starts hidden.
    explicit TextShowWidget(QWidget* parent = nullptr);

    QTextBrowser* browser() const { return m_browser; }
    // Takes the room that there is, up to its own size.
    void fitInto(const QSize& room);

signals:
    // The close button was clicked; the window hides next.
    void sigHideWidget();

private:
    QTextBrowser* m_browser;
    QPushButton* m_close;
};
