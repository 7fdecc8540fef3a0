// The controls of the settings screen, built from the control table: which are shown, and what they hold.
#pragma once

#include "settings/pages/controltable.h"

#include <QAbstractButton>

#include <functional>

class SettingsPages {
public:
    // The controls become children of the screen.
    explicit SettingsPages(QWidget* screen);

    // The control must exist and be of that type. A word of each camera is asked for by its first.
    template <typename Widget, typename WordOrRole>
    Widget* find(WordOrRole key) const
    {
        return static_cast<Widget*>(widgetFor(key));
    }

    template <typename Receiver>
    void connectButton(Role role, Receiver* receiver, void (Receiver::*slot)()) const
    {
        QObject::connect(find<QAbstractButton>(role), &QAbstractButton::clicked, receiver, slot);
    }

    Page page() const { return m_page; }
    void setPage(Page page) { m_page = page; }
    bool isSimpleDisplay() const { return m_simpleDisplay; }
    void setSimpleDisplay(bool simple);

    // Places and shows the controls of the page, as the other controls and the edit copy now ask.
    void layOut();
    // The headings, captions and notes that are to be painted.
    void forEachInscription(const std::function<void(const Control&, const QRect&)>& visit) const;
    // Of those and of the controls.
    std::vector<QRect> shownAreas() const;

    // The words of each camera are left to the live camera settings.
    void load(const WizardPara& para);
    void store(WizardPara& para);

private:
    struct Entry {
        Control control;
        QWidget* widget; // Null for what is only painted.
    };

    QWidget* widgetFor(Word word) const;
    QWidget* widgetFor(Role role) const;
    PageLayout layout() const;
    bool isShown(const Control& control) const;
    bool holds(Shown condition) const;
    bool isTicked(Word word) const;

    std::vector<Entry> m_entries;
    bool m_multiDetection;
    Page m_page = Page::System;
    bool m_simpleDisplay = false;
};
