// The parameter record: every setting of the monitor, as a plain value that is copied and compared whole.
#pragma once

#include "core/capacity.h"
#include "core/words.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class WizardPara {
public:
    WizardPara();

    std::int32_t& operator[](Word word) { return m_words[static_cast<std::size_t>(word)]; }
    std::int32_t operator[](Word word) const { return value(word); }
    std::int32_t value(Word word) const { return m_words[static_cast<std::size_t>(word)]; }
    void set(Word word, std::int32_t value) { (*this)[word] = value; }
    bool isOn(Word word) const { return value(word) != 0; }

    SystemFunction function() const { return static_cast<SystemFunction>(value(Word::FunctionInForce)); }
    bool isTwoSided() const { return ::isTwoSided(function()); }
    bool isMultiDetection() const { return function() == SystemFunction::MultiDetection; }
    bool isEnabled(int detection) const { return isOn(Word::DetectionEnabled + detection); }
    bool usesSide(Side side) const;
    // The side of a two-sided mould that is worked alone; nothing when both are, or in the other functions.
    std::optional<Side> onlySide() const;
    // Whether the mould detection takes the product's regions or, on a two-sided mould, side B those of side A.
    bool sharesRegions() const;
    // The number of detections that the function in force has.
    int detectionCount() const;

    // Reads sysadd.txt, PARAM.db and SN.db, repairs and derives, and sets gLan, gDNum, gaName and gSerialNB.
    void LoadDatafromFile();
    // Writes every row, gLan included, or none.
    [[nodiscard]] bool SaveDatatoFile() const;
    [[nodiscard]] bool SaveAddFile() const;

    // Computes the enabled detections and their triggers for the function in force.
    void deriveWords();

    void SetOperatorPassword(const QString& password);
    bool MatchOperatorPassword(const QString& entered) const;
    // The salted hash; empty while there is no password.
    QByteArray storedPassword() const;

    bool operator==(const WizardPara& other) const { return m_words == other.m_words; }
    bool operator!=(const WizardPara& other) const { return !(*this == other); }

private:
    void loadPassword(const QString& rowText);
    void storePassword(const QByteArray& storedForm);

    std::array<std::int32_t, wordCount> m_words{};
};

// The record in force, and the copy that the settings screens edit. GUI thread only.
extern WizardPara* gpWPara;
extern WizardPara* gpWParaBak;

// The serial number stored for each camera slot; empty or "0" for none.
extern PerCamera<QString> gSerialNB;

// The row of SN.db that holds a slot's serial number.
QString serialNumberRow(int slot);
