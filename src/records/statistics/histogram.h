// The bar chart of one shift: for each hour a green bar of OK results beside a red bar of NG results.
#pragma once

#include <QList>
#include <QWidget>

class Histogram : public QWidget {
    Q_OBJECT

public:
    // One OK and one NG value for each label.
    Histogram(QWidget* parent, QList<int> labels, QList<int> ok, QList<int> ng);

    void modifyDataAxisY(QList<int> ok, QList<int> ng);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void clcMaxY();
    int hourWidth() const;
    void drawHour(QPainter& painter, int index) const;
    void drawBar(QPainter& painter, double left, int value, const QColor& colour) const;
    void drawLegend(QPainter& painter) const;

    QList<int> m_labels;
    QList<int> m_ok;
    QList<int> m_ng;
    int m_largest = 0;
};
