// One page of the statistics window: the shift totals, the day's total and the two hourly charts of one camera and one
// detection, either of which may be a sum.
#pragma once

#include "records/statistics/counts.h"

#include <QWidget>

class Histogram;
class QLabel;
class QVBoxLayout;

class CameraStatisticsWidget : public QWidget {
    Q_OBJECT

public:
    CameraStatisticsWidget(int camera, int detection, QWidget* parent);

    void updateData();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Shift {
        ShiftType type;
        QLabel* ok = nullptr;
        QLabel* ng = nullptr;
        Histogram* chart = nullptr;
    };

    void addShift(Shift& shift, const QString& title, QVBoxLayout& figures, QVBoxLayout& charts);
    void addDayTotal(QVBoxLayout& figures);
    QVBoxLayout& addBox(QVBoxLayout& figures, const QString& title);
    QLabel* addFigure(QVBoxLayout& box, const QString& caption, const QString& styleSheet);
    sCount totals(ShiftType shift) const;

    int m_camera;
    int m_detection;
    Shift m_morning{ShiftType::Morning};
    Shift m_night{ShiftType::Night};
    QLabel* m_dayTotal = nullptr;
    QLabel* m_dayNg = nullptr;
    QLabel* m_ngRate = nullptr;
};
