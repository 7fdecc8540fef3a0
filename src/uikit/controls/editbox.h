// A labelled number with four step buttons. The value is an integer in units of 1/scale, and always within its range.
#pragma once

#include <QWidget>

#include <vector>

class EditParam;
class ColorButton;
class FittedLabel;

enum class ValueDisplay { Integer = 0, Decimal = 2 };

class EditBox : public QWidget {
    Q_OBJECT

public:
    // The box has a fixed size: 855 x 50, or 310 x 28 on a small screen.
    EditBox(int min, int max, QWidget* parent, const QString& label, const QString& unit = {},
            ValueDisplay type = ValueDisplay::Integer, int scale = 1);

    // Lets 0 stand below the minimum, for "off".
    void setUse0(bool allowed);
    // Fills a row of this width. The label gets what a wider row leaves over, and at least the label width asked for,
    // which the step buttons give up as far as their captions let them; so a long label keeps its size.
    void stretchTo(int width, int labelWidth = 0);
    int labelWidthForOneLine() const;

    QString text() const;
    EditParam* field() const { return m_field; }

public slots:
    int value() const { return m_value; }
    void setValue(int value);
    // Only shows the value.
    void setValue();
    void CheckRange();
    void AddOne();
    void SubOne();
    void AddFive();
    void SubFive();
    // Replaces the label.
    void setText(const QString& label);

signals:
    // After every step, key, commit and load, also when the value is the same as before.
    void valueChanged(int value);

private:
    ColorButton* createStepButton(int step, void (EditBox::*slot)());
    void stepBy(int step);

    int m_min;
    int m_max;
    int m_value;
    ValueDisplay m_type;
    int m_scale;
    bool m_zeroAllowed = false;
    FittedLabel* m_label;
    int m_builtLabelWidth;
    std::vector<ColorButton*> m_stepButtons;
    int m_builtStepWidth = 0;
    EditParam* m_field;
};
