// The buttons that zoom and move the view of a camera that is shown alone. They stand at the left edge, or at the right
// one where the left is taken by a column or by regions that failed.
#pragma once

#include "core/monitorstate.h"

#include <QTimer>

#include <vector>

class CameraViews;
class ColorButton;

class ZoomControls : public QObject {
    Q_OBJECT

public:
    ZoomControls(ViewState& view, CameraViews& views, QWidget* window);

    // The buttons keep off this widget wherever it stands.
    void keepClearOf(QWidget* widget);
    void relocate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Zoom { In, Out, Back };

    void MShowHide(ZoomButtons shown);
    void MHideAll();
    void MEnlargeScale();
    void MRecovery() { MScale(Zoom::Back); }
    void MReductionScale() { MScale(Zoom::Out); }
    void MScale(Zoom zoom);
    void SlotMoveT() { SlotMove({0, -1}); }
    void SlotMoveB() { SlotMove({0, 1}); }
    void SlotMoveL() { SlotMove({-1, 0}); }
    void SlotMoveR() { SlotMove({1, 0}); }
    void SlotMove(QPointF direction);

    ViewState& m_view;
    CameraViews& m_views;
    std::vector<ColorButton*> m_buttons; // The first one enlarges.
    std::vector<QWidget*> m_obstacles;
    QTimer m_hideTimer;
};
