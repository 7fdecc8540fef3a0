// The skinned push button. It shows a caption, which wraps to fit, or only a picture.
#pragma once

#include <QPixmap>
#include <QPushButton>

#include <optional>

enum class ButtonStyle { Standard = 3, Large = 4 };

class ColorButton : public QPushButton {
    Q_OBJECT

public:
    ColorButton(const QString& text, QWidget* parent, ButtonStyle style = ButtonStyle::Standard);
    ColorButton(const QPixmap& picture, QWidget* parent);

    // Makes the button click again and again while it is held.
    void SetRepeat();
    // For a button that does not shrink with the layout, and on which the small caption would be lost.
    void setCaptionSize(int pixels) { m_captionSize = pixels; }
    // The width at which the caption stands on one line.
    int widthForOneLine() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_captionSize = 0;
    std::optional<QPixmap> m_picture;
};
