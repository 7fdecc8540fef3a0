// The IO assignment screen of the Multi-detection function, which lies over the settings screen. It is loaded once,
// from the record in force, and keeps what the operator sets; its Confirm writes the edit copy.
#pragma once

#include "settings/io/ioassignment.h"

#include <QWidget>

class IOCheckComBO;

class IOWidget : public QWidget {
    Q_OBJECT

public:
    explicit IOWidget(QWidget* settingsScreen);

    const IoAssignment& assignment() const { return m_assignment; }
    void ResetIOName(const PerDetection<int>& inputNames, const PerDetection<int>& outputNames);

signals:
    void accepted();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void createCountCombo();
    void createRows();
    void createButtons();

    void accept();
    void reset();
    void SlotChangeDetectNum(int index);
    void SlotClickCheckBox(int row, int slot, int state);
    void SlotChangeTrigin(int row, int choice);
    void SlotChangeCutMode(int row, int mode);
    void displayRows();

    IoAssignment m_assignment;
    PerDetection<IOCheckComBO*> m_rows{};
};
