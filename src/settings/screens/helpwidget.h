// The help viewer: full-screen pictures with paging. It lists them when it is built, and starts hidden.
#pragma once

#include <QPixmap>
#include <QStringList>
#include <QWidget>

// The page that the viewer shows, kept from one opening to the next.
extern int gHelpC;
constexpr int alarmHelpPage = 6;

class HelpWidget : public QWidget {
    Q_OBJECT

public:
    explicit HelpWidget(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SlotLast();
    void SlotNext();
    void SlotAlarm();
    void SlotReturn();
    void turnTo(int page);
    const QPixmap& currentPicture();

    // Only the page that is shown is held as a picture: fifty full screens would take 400 MB.
    QStringList m_pages;
    QString m_loadedPage;
    QPixmap m_picture;
};
