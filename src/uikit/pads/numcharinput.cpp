/*
 * Builds a pad of four rows whose character keys stay in place while their captions change with
 * the page. The constructor numbers the keys row by row from the first page, showPage() rewrites
 * the captions in that same order, and setContent() sends the caption that the key bears at that
 * moment. Each showing starts with the small letters.
 */
#include "uikit/pads/numcharinput.h"

#include "core/globals.h"
#include "core/texts.h"
#include "uikit/controls/colorbutton.h"
#include "uikit/controls/edit.h"

#include <array>

NumCharInput* gpNumCharPad = nullptr;

namespace {

constexpr int rowCount = 4;
using Rows = std::array<const char*, rowCount>;

// In the order of NumCharInput::Page.
constexpr Rows pages[] = {
    {"1234567890_", "qwertyuiop", "asdfghjkl", "zxcvbnm"},
    {"1234567890_", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"},
    {"1234567890_", "-=[]\\;',./", "@#$%^?*()", "`~!{}:\""},
};

struct PadLayout {
    QSize size;
    int side;
    int pitch;
    int margin;
    int commandWidth;
    std::array<int, rowCount> rowStart;

    int rowTop(int row) const { return margin + row * pitch; }
    QRect key(int row, int column) const { return {rowStart.at(row) + column * pitch, rowTop(row), side, side}; }
    QRect command(int row, int x) const { return {x, rowTop(row), commandWidth, side}; }
    // The rightmost is the first.
    QRect commandFromRight(int row, int n) const { return command(row, size.width() - n * (commandWidth + margin)); }
};

PadLayout padLayout()
{
    return byScreen(PadLayout{{785, 295}, 65, 70, 10, 80, {10, 42, 62, 106}},
                    PadLayout{{450, 165}, 37, 40, 6, 50, {6, 24, 34, 60}});
}

} // namespace

NumCharInput::NumCharInput(QWidget* parent) : Keypad(padLayout().size, parent)
{
    const PadLayout layout = padLayout();
    for (int row = 0; row < rowCount; ++row) {
        const QString characters = pages[0].at(row);
        for (int column = 0; column < characters.size(); ++column)
            addCharacterKey(characters[column], layout.key(row, column));
    }
    m_symbolToggle = addKey(text(Text::SymbolKeys), layout.commandFromRight(2, 1));
    m_caseToggle = addKey(text(Text::LowerCase), layout.command(3, layout.margin));
    addCommandKeys(layout.commandFromRight(3, 2), layout.commandFromRight(3, 1));
    connect(m_symbolToggle, &ColorButton::clicked, this, &NumCharInput::SlotChgChar_Punc);
    connect(m_caseToggle, &ColorButton::clicked, this, &NumCharInput::SlotCap);
}

NumCharInput::~NumCharInput()
{
    if (gpNumCharPad == this)
        gpNumCharPad = nullptr;
}

void NumCharInput::setContent(int id)
{
    if (Edit* edit = Edit::current())
        edit->typeCharacter(character(id), false);
}

void NumCharInput::eraseContent()
{
    if (Edit* edit = Edit::current())
        edit->eraseCharacter();
}

void NumCharInput::HideUpdate()
{
    hide();
}

void NumCharInput::SlotChgChar_Punc()
{
    // The case is not remembered: from capitals to the symbols and back, the pad ends at small
    // letters.
    showPage(m_page == Page::Symbols ? Page::LowerCase : Page::Symbols);
}

void NumCharInput::SlotCap()
{
    showPage(m_page == Page::UpperCase ? Page::LowerCase : Page::UpperCase);
}

void NumCharInput::showEvent(QShowEvent*)
{
    showPage(Page::LowerCase);
}

void NumCharInput::showPage(Page page)
{
    m_page = page;
    int id = 0;
    // The ids run on from row to row, so a row must have the same number of characters on every
    // page: 11, 10, 9 and 7. Id 11 is the first key of the second row, and shows q, Q or the minus
    // sign.
    for (const char* row : pages[static_cast<int>(page)]) {
        for (const QChar character : QString(row))
            setCharacter(id++, character);
    }
    // This key names the page that it leads to, while the case key names the case that is on, with
    // small letters also standing for the symbol page.
    m_symbolToggle->setText(text(page == Page::Symbols ? Text::CharacterKeys : Text::SymbolKeys));
    m_caseToggle->setText(text(page == Page::UpperCase ? Text::UpperCase : Text::LowerCase));
}
