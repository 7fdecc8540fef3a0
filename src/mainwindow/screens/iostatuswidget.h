// The status bar along the bottom of the main screen: a lamp for each signal, the parameter group, the login, the
// clock and the cycle time. A press on it logs the operator out.
#pragma once

#include "core/monitorstate.h"

#include <QPixmap>
#include <QWidget>

#include <vector>

class ParameterGroups;

class IOStatusWidget : public QWidget {
    Q_OBJECT

public:
    struct SignalLamp {
        QString name;
        bool lit;

        bool operator==(const SignalLamp& other) const { return lit == other.lit && name == other.name; }
    };

    struct Content {
        std::vector<SignalLamp> inputs;
        std::vector<SignalLamp> outputs;
        QString group;
        std::optional<bool> loggedIn; // Nothing without password protection.
        QString clock;

        bool operator==(const Content& other) const;
    };

    IOStatusWidget(MonitorState& state, QWidget* parent);

    void setParameterGroups(const ParameterGroups& groups) { m_groups = &groups; }
    // Called in every pass of the cycle, so it draws only when something has changed.
    void refresh();
    const Content& content() const { return m_content; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Content currentContent() const;
    QRect band() const;
    void render();
    // Both return the left edge of the last lamp.
    int drawLamps(QPainter& painter) const;
    int drawLampRow(QPainter& painter, const std::vector<SignalLamp>& lamps, QPoint start) const;
    void drawTexts(QPainter& painter, int left) const;

    MonitorState& m_state;
    const ParameterGroups* m_groups = nullptr;
    Content m_content;
    QPixmap m_picture; // Of the band. The live views below it ask for it twenty times a second.
};
