// The view of one camera station, which it owns: paints its picture and results, and lets the operator edit its
// regions by touch. Its scales follow its size, so the main window only has to place it. It starts hidden.
#pragma once

#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

class CameraStation;
struct Viewport;
struct MonitorState;

class CammerWidget : public QWidget {
    Q_OBJECT

public:
    CammerWidget(std::unique_ptr<CameraStation> station, MonitorState& state, QWidget* parent);
    ~CammerWidget() override;

    CameraStation& station() { return *m_station; }

    // The defect pixels blink once a second until the station is OK again.
    void startAlarmBlink();
    // The blink begins anew, with the marks off.
    void resetAlarmMarks();
    // Repaints only the strip that holds the status lines.
    void updateCountdown();
    // Where the view shows regions that failed, in its own coordinates; nothing while the station is OK.
    std::vector<QRect> failedAreas() const;

    // All of the following work on the editor's detection of the edit store.
    bool hasSelectedRegion() const;
    // Ends the selection and any drawing, and sets the drawing mode to Off. Call ShowHideROIPara() afterwards.
    void DeselectROI();
    // These two also end the selection, clear the ignored points and refresh the overlay.
    void DeleteROI();
    void deleteAllRegions();
    // Turns the polygon under way into a region, if it has three points, and then sets the drawing mode to Off.
    void SavePolygon();

    // Shows the parameter controls for the selected region, or hides them, and repaints.
    void ShowHideROIPara();
    void ShowHideCheckBox(bool shown);
    // From the edit store, whichever detection the editor shows.
    void SetCheckBoxState();

signals:
    // At every press, before anything else happens: the side menu's business.
    void pressed();
    // A press in the grid has made this the shown camera, and the views are to be laid out anew.
    void cameraChosen(int slot);
    // A tap has landed on the first point of the polygon under way: the same as a press on the polygon button.
    void polygonClosed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Parts;

    void TimerShowAlarm();
    void touchRegions(QPoint point);
    void MUpdateXYV(QPoint position);
    void pan(const QMouseEvent& event);
    bool isShownAlone() const;
    Viewport viewport() const;
    QPoint viewPoint(const QMouseEvent& event) const;

    std::unique_ptr<CameraStation> m_station;
    MonitorState& m_state;
    std::unique_ptr<Parts> m_parts;
    QTimer m_blinkTimer;
    bool m_alarmMarksOn = false;
};
