// The controls of the editor: one column of buttons and combo boxes, of which each page shows its own.
#pragma once

#include "core/monitorstate.h"
#include "core/texts.h"

#include <QWidget>

#include <map>

class ColorButton;
class ComboBox;

class EditorColumn : public QWidget {
    Q_OBJECT

public:
    struct Page {
        ImageSource source;
        bool editingRegions; // Of the Template source; else the templates are browsed.
        bool inAlarm;
    };

    // A button goes by the caption that it starts with.
    ColorButton& button(Text name) const { return *m_buttons.at(name); }
    ComboBox& sourceCombo() const { return *m_sourceCombo; }
    ComboBox& cameraCombo() const { return *m_cameraCombo; }
    ComboBox& detectionCombo() const { return *m_detectionCombo; }

protected:
    explicit EditorColumn(QWidget* parent);

    void listDetections(int count);
    // Shows the page's controls, at the left or the right edge of the screen.
    void showPage(const Page& page, bool atLeft);
    // Without a signal.
    static void showChoice(ComboBox& combo, int index);

private:
    void addButton(Text name);
    ComboBox* addCombo(const QStringList& items);

    std::map<Text, ColorButton*> m_buttons;
    ComboBox* m_sourceCombo;
    ComboBox* m_cameraCombo;
    ComboBox* m_detectionCombo;
};
