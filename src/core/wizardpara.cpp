/*
 * Loads the parameter record, brings it into a usable state and saves it. Loading runs in a fixed
 * order: the rows and the password are read, repairParameters corrects the words and sets the
 * function in force, deriveWords computes detections and triggers from that, and gDNum follows.
 * Saving writes the rows and the password in one transaction. The password lies as bytes inside
 * the array of words, so copying or comparing records takes it along.
 */
#include "core/wizardpara.h"

#include "core/database.h"
#include "core/globals.h"
#include "core/io/ionames.h"
#include "core/io/terminals.h"
#include "core/parameters/parameterrows.h"
#include "core/parameters/passwordhash.h"
#include "core/parameters/repairs.h"
#include "platform/files.h"

#include <QTextStream>

#include <cstring>
#include <tuple>

WizardPara* gpWPara = nullptr;
WizardPara* gpWParaBak = nullptr;
PerCamera<QString> gSerialNB;

namespace {

constexpr char groupFile[] = "sysadd.txt";
constexpr char passwordRow[] = "password";
// 25 words of 4 bytes. At most 99 bytes are read back as text; a text from hashPassword takes 89
// (13 + 5 + 24 + 44 and three '$').
constexpr int passwordFieldBytes = 100;
constexpr int standardIoPoints = 4;

int readCurrentGroup()
{
    const std::optional<QByteArray> content = platform::readFile(groupFile);
    if (!content) {
        std::ignore = platform::replaceFile(groupFile, "0"); // A missing file reads as 0 anyway.
        return 0;
    }
    int group = 0;
    QTextStream(*content) >> group;
    return group;
}

// Returns how many slots hold one.
int loadSerialNumbers()
{
    constexpr int shortest = 9;
    constexpr int longest = 99;

    NameValueTable table(serialNumberDatabase);
    int count = 0;
    for (int slot = 0; slot < maxCameras; ++slot) {
        const std::optional<QString> serial = table.read(serialNumberRow(slot));
        if (!serial) {
            gSerialNB[slot] = "0";
            std::ignore = table.write(serialNumberRow(slot), gSerialNB[slot]); // SaveSN inserts it otherwise.
        } else if (const int length = serial->toUtf8().size(); length >= shortest && length <= longest) {
            // Other lengths leave the slot as it is and are not counted, so the "0" written above
            // does not count as a serial number at the next load.
            gSerialNB[slot] = *serial;
            ++count;
        }
    }
    return count;
}

void setTriggers(WizardPara& para, int product, int mould)
{
    para[Word::TriggerInput + productDetection] = product;
    para[Word::TriggerInput + mouldDetection] = mould;
}

void enablePair(WizardPara& para, int firstDetection, bool inUse)
{
    para[Word::DetectionEnabled + firstDetection + productDetection] = inUse && para.isOn(Word::ProductDetection);
    para[Word::DetectionEnabled + firstDetection + mouldDetection] = inUse;
}

void deriveOneSided(WizardPara& para)
{
    enablePair(para, 0, true);
    setTriggers(para, Input::MouldOpen, para.isOn(Word::SemiAutomatic) ? Input::EjectorBack : Input::MouldOpen);
    // A contact type that is on inverts the output, so the cavity outputs are inverted exactly
    // while CavityOutputs is off.
    for (int cavity = 0; cavity < cavityOutputCount; ++cavity)
        para[Word::ContactType + Output::FirstCavity + cavity] = !para.isOn(Word::CavityOutputs);
}

void deriveTwoSided(WizardPara& para)
{
    enablePair(para, 0, para.usesSide(Side::A));
    enablePair(para, 2, para.usesSide(Side::B));

    // With both sides in use the trigger is eitherSideTrigger; with one, it is that side's own
    // input: side B alone gives RightMould or ShiftRight.
    const auto sideTrigger = [side = para.onlySide()](int inputOfA, int inputOfB) {
        return !side ? eitherSideTrigger : *side == Side::A ? inputOfA : inputOfB;
    };
    if (para.function() == SystemFunction::TwoColor) {
        setTriggers(para, Input::MouldOpen, sideTrigger(Input::LeftMould, Input::RightMould));
    } else {
        const int shift = sideTrigger(Input::ShiftLeft, Input::ShiftRight);
        setTriggers(para, shift, para.isOn(Word::SemiAutomatic) ? Input::EjectorBack : shift);
    }
}

void deriveChain(WizardPara& para)
{
    for (int stage = 0; stage < maxDetections; ++stage) {
        const bool inChain = stage < para.detectionCount();
        const int row = para[Word::StageRow + stage];
        if (inChain)
            para[Word::StageRowInForce + stage] = row;

        // Only stage 0 depends on ProductDetection; the later ones in the chain need just a row.
        const bool enabled = inChain && row != noRow && (stage > 0 || para.isOn(Word::ProductDetection));
        para[Word::DetectionEnabled + stage] = enabled;
        // The row is looked up only when enabled: with noRow, -1, RowTrigger + row would be word
        // 220, in front of the run.
        para[Word::TriggerInput + stage] = enabled ? TriginNo[para[Word::RowTrigger + row]] - 1 : noTrigger;
    }
}

} // namespace

QString serialNumberRow(int slot)
{
    return QString("serialNB%1").arg(slot);
}

WizardPara::WizardPara()
{
    set(Word::DetectionEnabled + mouldDetection, 1);
    set(Word::MultiDetectionCount, 2);
}

bool WizardPara::usesSide(Side side) const
{
    // Tests that the other side is not worked alone, so Both counts for each side. A value of 1,
    // Right, gives false for A and true for B.
    const MouldSides otherAlone = side == Side::A ? MouldSides::Right : MouldSides::Left;
    return value(Word::SidesInUse) != static_cast<int>(otherAlone);
}

std::optional<Side> WizardPara::onlySide() const
{
    if (!isTwoSided() || usesSide(Side::A) == usesSide(Side::B))
        return std::nullopt;
    return usesSide(Side::A) ? Side::A : Side::B;
}

bool WizardPara::sharesRegions() const
{
    // Sharing needs a second user of the regions: without product detection a one-sided mould has
    // just the mould detection.
    return isOn(Word::SharedParameters) && !isMultiDetection() && (isTwoSided() || isOn(Word::ProductDetection));
}

int WizardPara::detectionCount() const
{
    if (isMultiDetection())
        return value(Word::MultiDetectionCount);
    return isTwoSided() ? 4 : 2;
}

void WizardPara::LoadDatafromFile()
{
    set(Word::ParameterGroup, readCurrentGroup());

    NameValueTable table(parameterDatabase);
    readParameterRows(table, *this);
    if (const std::optional<QString> password = table.read(passwordRow))
        loadPassword(*password);
    // Has to precede deriveWords, which uses StageRow and RowTrigger as indexes and reads the
    // function in force.
    repairParameters(*this);

    deriveWords();
    gDNum = detectionCount();
    loadIoNames(*this);
    set(Word::StoredSerialCount, loadSerialNumbers());
}

bool WizardPara::SaveDatatoFile() const
{
    NameValueTable table(parameterDatabase);
    Transaction transaction(table.database());
    // Stops at the first failure, so commit is reached only after all writes succeeded.
    return writeParameterRows(table, *this) && table.write(passwordRow, storedPassword()) && transaction.commit();
}

bool WizardPara::SaveAddFile() const
{
    return platform::replaceFile(groupFile, QByteArray::number(value(Word::ParameterGroup)) + '\n');
}

void WizardPara::deriveWords()
{
    set(Word::IoPointCount, isMultiDetection() ? detectionCount() : standardIoPoints);
    if (isMultiDetection())
        deriveChain(*this);
    else if (isTwoSided())
        deriveTwoSided(*this);
    else
        deriveOneSided(*this);
}

void WizardPara::SetOperatorPassword(const QString& password)
{
    // The salt is new each time, so setting the same password again still makes the record differ
    // from its copy.
    storePassword(hashPassword(password));
}

bool WizardPara::MatchOperatorPassword(const QString& entered) const
{
    // Without a stored password no entry matches, since an empty text is not a hash.
    return matchesPasswordHash(entered, storedPassword());
}

QByteArray WizardPara::storedPassword() const
{
    const char* field = reinterpret_cast<const char*>(m_words.data() + static_cast<int>(Word::OperatorPassword));
    return {field, static_cast<int>(qstrnlen(field, passwordFieldBytes - 1))};
}

void WizardPara::loadPassword(const QString& rowText)
{
    const QByteArray bytes = rowText.toUtf8();
    if (bytes.size() >= passwordFieldBytes)
        return;
    // Plain text is hashed in memory here; the row itself changes with the next SaveDatatoFile.
    if (bytes.isEmpty() || isPasswordHash(bytes))
        storePassword(bytes);
    else
        SetOperatorPassword(rowText); // An older file holds it in plain text.
}

void WizardPara::storePassword(const QByteArray& storedForm)
{
    // The zero fill overwrites the rest of a longer earlier text, which would otherwise make
    // records with the same stored password compare as different.
    const QByteArray field = storedForm.leftJustified(passwordFieldBytes, '\0', /*truncate*/ true);
    std::memcpy(m_words.data() + static_cast<int>(Word::OperatorPassword), field.constData(), passwordFieldBytes);
}
