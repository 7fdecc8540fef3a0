// What the three network dialogs share: the kit's frame with a Cancel button, and the makers of their controls.
#pragma once

#include "uikit/controls/edit.h"
#include "uikit/dialogs/ccomp_dialogframe.h"

#include <initializer_list>

class QLabel;
class QPushButton;

class NetDialog : public CComp_DialogFrame {
    Q_OBJECT

protected:
    // An outline sets off a dialog that lies over another of the same grey.
    enum class Border { None, Outline };

    NetDialog(const QString& title, Border border, QWidget* parent);

    // Fixes the size; one that the screen cannot hold becomes the whole screen.
    void fitScreen(const QSize& wanted);

    // These are children of the content area, where the keypads have room.
    Edit* createEdit(const QString& value, Edit::Flags flags = Edit::CharacterPad) const;
    QComboBox* createComboBox(const QStringList& items) const;
    QLabel* createLabel(const QString& caption) const;

    // Side by side from the left.
    static QHBoxLayout* createRow(std::initializer_list<QWidget*> widgets);
    static void warnOfFailedSave();
};

// A grey button that shows only a picture, and lights up while it is pressed.
QPushButton* createPictureButton(const QString& picture, const QSize& size, const QSize& pictureSize, QWidget* parent);
