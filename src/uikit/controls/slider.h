// A named value that is dragged, stepped with two buttons, or typed on the digit pad after a tap on its value box.
#pragma once

#include <QAbstractSlider>

#include <optional>

class ColorButton;
class Edit;

class Slider : public QAbstractSlider {
    Q_OBJECT

public:
    // The name is kept as the object name. The digit pad is shown in the parent.
    Slider(int min, int max, int pageStep, int value, QWidget* parent, const QString& name);

    // Turns the slider to another parameter. Emits valueChanged as any other change does.
    void Reset(int min, int max, int pageStep, int value, const QString& name);

    QRect valueBox() const;
    QRect thumb() const;

public slots:
    void Add();
    void Sub();
    void SetText(const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ColorButton* createButton(const QString& caption, void (Slider::*slot)());
    QRect track() const;
    QRect filledPart() const;
    int usableWidth() const;

    ColorButton* m_addButton;
    ColorButton* m_subButton;
    Edit* m_hiddenField;
    std::optional<int> m_dragAnchor;
};
