#include "settings/pages/settingspages.h"

#include "core/fonts.h"
#include "core/globals.h"
#include "core/texts.h"
#include "core/wizardpara.h"
#include "settings/touchcombo.h"
#include "uikit/controls/checkbox.h"
#include "uikit/controls/colorbutton.h"
#include "uikit/controls/edit.h"
#include "uikit/controls/editbox.h"
#include "uikit/screenfit.h"

#include <algorithm>
#include <map>

namespace {

// The regions of these functions cannot share one filter size and area.
constexpr Word functionsWithOwnParameters[] = {Word::SpotEnabled, Word::WhiteAreaEnabled, Word::BlackAreaEnabled,
                                               Word::WhiteCountEnabled, Word::TemperatureEnabled};

EditBox* createNumber(const Control& control, QWidget* screen)
{
    const Range& range = control.range;
    const bool tenths = range.unit == Unit::TenthsOfSeconds;
    const QString unit = range.unit == Unit::Plain ? QString() : text(Text::SecondsUnit);
    auto* box = new EditBox(range.min, range.max, screen, control.text, unit,
                            tenths ? ValueDisplay::Decimal : ValueDisplay::Integer, tenths ? 10 : 1);
    box->setUse0(range.zeroIsOff);
    return box;
}

Edit* createEntry(Edit::Flag pad, QLineEdit::EchoMode echo, QWidget* screen)
{
    auto* edit = new Edit(pad, screen);
    edit->setEchoMode(echo);
    edit->setFont(screenFont(fitted(25, 12)));
    return edit;
}

QWidget* createWidget(const Control& control, QWidget* screen)
{
    switch (control.kind) {
    case Kind::Number: return createNumber(control, screen);
    case Kind::Switch: return new CheckBox(screen, control.text);
    case Kind::Choice: return createTouchCombo(control.items, screenFont(fitted(25, 16)), screen);
    case Kind::Button: return new ColorButton(control.text, screen);
    case Kind::NameEntry: return createEntry(Edit::CharacterPad, QLineEdit::Normal, screen);
    case Kind::PasswordEntry: return createEntry(Edit::DigitPad, QLineEdit::Password, screen);
    case Kind::Heading:
    case Kind::Caption:
    case Kind::UnitNote: break;
    }
    return nullptr;
}

void loadValue(const Control& control, QWidget* widget, int value)
{
    if (control.kind == Kind::Number)
        static_cast<EditBox*>(widget)->setValue(value);
    else if (control.kind == Kind::Switch)
        static_cast<CheckBox*>(widget)->setValue(value != control.unticked);
    else
        static_cast<ComboBox*>(widget)->setCurrentIndex(value);
}

void storeValue(const Control& control, const QWidget* widget, int& value)
{
    if (control.kind == Kind::Number)
        value = static_cast<const EditBox*>(widget)->value();
    else if (control.kind == Kind::Switch)
        value = static_cast<const CheckBox*>(widget)->value() + control.unticked;
    else
        takeChoice(*static_cast<const ComboBox*>(widget), value);
}

} // namespace

SettingsPages::SettingsPages(QWidget* screen) : m_multiDetection(gpWPara->isMultiDetection())
{
    for (const Control& control : controlTable(*gpWPara))
        m_entries.push_back({control, createWidget(control, screen)});
}

void SettingsPages::setSimpleDisplay(bool simple)
{
    m_simpleDisplay = simple;
    find<ColorButton>(Role::ShowMode)->setText(text(simple ? Text::FullDisplay : Text::SimpleDisplay));
}

void SettingsPages::layOut()
{
    // The labels of a page's numeric fields share one column, and so one width: that of the longest.
    int labelWidth = 0;
    // The check boxes of one column share one size, the largest at which all their captions fit.
    std::map<int, int> switchSizes;
    for (const auto& [control, widget] : m_entries) {
        if (!isShown(control))
            continue;
        if (control.kind == Kind::Number)
            labelWidth = std::max(labelWidth, static_cast<EditBox*>(widget)->labelWidthForOneLine());
        if (control.kind == Kind::Switch) {
            const QRect place = layout().rectOf(control.place);
            const int size = static_cast<CheckBox*>(widget)->captionSizeFor(place.size());
            const auto [column, added] = switchSizes.emplace(place.x(), size);
            column->second = std::min(column->second, size);
        }
    }
    for (const auto& [control, widget] : m_entries) {
        if (control.kind == Kind::Switch && isShown(control))
            widget->setFont(screenFont(switchSizes.at(layout().rectOf(control.place).x())));
    }
    for (const auto& [control, widget] : m_entries) {
        if (widget) {
            const QRect place = layout().rectOf(control.place);
            if (control.kind == Kind::Number)
                static_cast<EditBox*>(widget)->stretchTo(place.width(), labelWidth);
            widget->setGeometry(place);
            widget->setVisible(isShown(control));
        }
    }
}

void SettingsPages::forEachInscription(const std::function<void(const Control&, const QRect&)>& visit) const
{
    for (const auto& [control, widget] : m_entries) {
        if (!widget && isShown(control))
            visit(control, layout().rectOf(control.place));
    }
}

std::vector<QRect> SettingsPages::shownAreas() const
{
    std::vector<QRect> areas;
    for (const auto& [control, widget] : m_entries) {
        if (isShown(control))
            areas.push_back(widget ? widget->geometry() : layout().rectOf(control.place));
    }
    return areas;
}

void SettingsPages::load(const WizardPara& para)
{
    for (const auto& [control, widget] : m_entries) {
        if (control.word && !control.isPerCamera())
            loadValue(control, widget, para[*control.word]);
    }
}

void SettingsPages::store(WizardPara& para)
{
    if (std::any_of(std::begin(functionsWithOwnParameters), std::end(functionsWithOwnParameters),
                    [this](Word function) { return isTicked(function); }))
        find<CheckBox>(Word::ShowAllParameters)->setValue(1);

    for (const auto& [control, widget] : m_entries) {
        if (control.word && !control.isPerCamera())
            storeValue(control, widget, para[*control.word]);
    }
}

QWidget* SettingsPages::widgetFor(Word word) const
{
    const auto matches = [word](const Entry& entry) { return entry.control.word == word; };
    return std::find_if(m_entries.begin(), m_entries.end(), matches)->widget;
}

QWidget* SettingsPages::widgetFor(Role role) const
{
    const auto matches = [role](const Entry& entry) { return entry.control.role == role; };
    return std::find_if(m_entries.begin(), m_entries.end(), matches)->widget;
}

PageLayout SettingsPages::layout() const
{
    return {m_multiDetection, gpWParaBak->value(Word::MultiDetectionCount)};
}

bool SettingsPages::isShown(const Control& control) const
{
    const Page page = pageOf(control.place.rows);
    return (page == m_page || page == Page::Every) && control.detectionsNeeded <= layout().detectionCount &&
           holds(control.shown);
}

bool SettingsPages::holds(Shown condition) const
{
    const auto chosenFunction = [this] {
        return static_cast<SystemFunction>(find<ComboBox>(Word::FunctionChosen)->currentIndex());
    };
    switch (condition) {
    case Shown::Always: return true;
    case Shown::Never: return false;
    case Shown::Factory: return isTicked(Word::ShowFactoryParameters);
    case Shown::FullDisplay: return !m_simpleDisplay;
    case Shown::FactoryInFullDisplay: return holds(Shown::Factory) && holds(Shown::FullDisplay);
    case Shown::CommonLimits: return !isTicked(Word::ShowAllParameters);
    case Shown::AutoPartsInForce: return gpWPara->function() == SystemFunction::AutoParts;
    case Shown::TwoSidedChosen: return isTwoSided(chosenFunction());
    case Shown::MultiDetectionChosen: return chosenFunction() == SystemFunction::MultiDetection;
    case Shown::LargeScreen: return !isSmallScreen();
    case Shown::SmallScreen: return isSmallScreen();
    }
    return false;
}

bool SettingsPages::isTicked(Word word) const
{
    return find<CheckBox>(word)->isChecked();
}
