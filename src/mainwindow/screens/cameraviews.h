// The views of all camera stations on the main screen: in a grid, or one of them alone.
#pragma once

#include "core/monitorstate.h"
#include "mainwindow/cycle/inspector.h"

#include <QObject>

#include <memory>

class CammerWidget;

class CameraViews : public QObject {
    Q_OBJECT

public:
    // At least one station.
    CameraViews(std::vector<std::unique_ptr<CameraStation>> stations, MonitorState& state, QWidget* window);
    ~CameraViews() override;

    const Stations& stations() const { return m_stations; }
    const std::vector<CammerWidget*>& all() const { return m_views; }
    // Null while the grid is shown.
    CammerWidget* shownAlone() const;

    // One camera, or with numCamera all of them.
    void show(int camera);
    // Lays the views out for the shown camera, and ends any zoom.
    void ChangeCammer();
    void repaint();

signals:
    void pressed();
    void laidOut();

private:
    ViewState& m_view;
    Stations m_stations;
    std::vector<CammerWidget*> m_views;
};
