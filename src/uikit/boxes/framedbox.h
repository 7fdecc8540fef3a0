// What all boxes share: a window in the middle of the screen, above all others, with a text in a white frame.
#pragma once

#include <QDialog>

class ColorButton;

class FramedBox : public QDialog {
    Q_OBJECT

public:
    const QString& text() const { return m_text; }
    void setText(const QString& text);

    // Whether a caller waits in exec().
    bool isAwaited() const { return m_awaited; }

    int exec() override;
    void setVisible(bool visible) override;

protected:
    explicit FramedBox(QWidget* parent);

    // A button on the left that accepts, and one on the right that rejects.
    void addAnswerButtons(const QString& acceptCaption, const QString& rejectCaption, int top);
    void setAnswerCaptions(const QString& acceptCaption, const QString& rejectCaption);

    void paintBackground(QPainter& painter) const;
    void paintBox(const QRect& textArea, Qt::Alignment alignment, const QColor& colour);
    void paintMessage(const QRect& textArea, Qt::Alignment alignment = Qt::AlignCenter);

    void showEvent(QShowEvent* event) override;
    void centre();

private:
    QString m_text;
    bool m_awaited = false;
    ColorButton* m_acceptButton = nullptr;
    ColorButton* m_rejectButton = nullptr;
};
