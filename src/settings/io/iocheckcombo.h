// One row of the IO assignment screen: its trigger, a check box for each output slot, and its cut mode.
#pragma once

#include "core/capacity.h"

#include <QWidget>

class CheckBox;
class ComboBox;
struct IoAssignment;

class IOCheckComBO : public QWidget {
    Q_OBJECT

public:
    IOCheckComBO(QWidget* screen, int row);

    // Emits nothing.
    void display(const IoAssignment& assignment);

signals:
    void clickeCheckBox(int row, int slot, int state);
    void changeTrigin(int row, int choice);
    void changeCutMode(int row, int mode);

private:
    void updateTriginCombo(const IoAssignment& assignment);
    void fitBoxes(const IoAssignment& assignment);
    void setCheckdisable(int slot, bool available);

    int m_row;
    int m_firstTrigger = 0; // The choice that the trigger combo begins with.
    ComboBox* m_trigger;
    PerDetection<CheckBox*> m_boxes{};
    ComboBox* m_cutMode;
};
