/*
 * Decodes the output word into permissions and compares each movement or wait with what the mould
 * held. Each judgement first looks for something that excuses the case and returns nothing if it
 * finds one; otherwise it returns the text of the violation. The judgement of a stage builds on
 * those of ejection and closing.
 */
#include "rig/model/oracle.h"

#include <algorithm>

namespace rig::model {

bool Terminals::isOn(int output) const
{
    // With contacts inverted, a 0 bit counts as on.
    const bool inverted = m_para[Word::ContactType + output] != 0;
    const int redirected = m_para[Word::ReserveOutputUse];
    int bit = output;
    // The record counts outputs from 1, with 0 for no redirection: a value of 1 makes output 0,
    // the clamp's, read bit 3.
    if (redirected != 0 && redirected == output + 1)
        bit = reserveOutput;
    else if (output == reserveOutput && redirected != 0)
        return false; // Its own signal is not wired anywhere then.
    return ((m_word >> bit & 1) != 0) != inverted;
}

bool Terminals::stagePermitted(int stage, int stages) const
{
    // The table holds terminals counted from 1, hence the subtraction: of three stages, stage 0
    // reads output 1, stage 1 output 3, and stage 2 the clamp. An output that is on withholds the
    // movement.
    return stage == stages - 1 ? clampPermitted() : !isOn(stageTerminals[stage] - 1);
}

std::optional<QString> Oracle::judgeClosing(const Sight& mould, const Allowances& allowed)
{
    if (mould.isClean() || allowed.stopped || allowed.sampling || allowed.forcedOn || allowed.notCut)
        return std::nullopt;
    for (std::size_t camera = 0; camera < mould.offending.size(); ++camera) {
        // A camera beyond the end of the list counts as not released.
        const bool released = camera < allowed.released.size() && allowed.released[camera];
        if (mould.offending[camera] && !released)
            return QString("closed on a stuck part");
    }
    return std::nullopt;
}

std::optional<QString> Oracle::judgeEjection(const Sight& product, const Allowances& allowed,
                                             const std::vector<bool>& cavityOutputsPulsed)
{
    if (product.isClean() || allowed.stopped || allowed.sampling || allowed.forcedOn || allowed.productUnchecked)
        return std::nullopt;
    bool released = true;
    // One offending camera without a release is enough to judge on; releasing the others does not
    // excuse it.
    for (std::size_t camera = 0; camera < product.offending.size(); ++camera)
        released =
            released && (!product.offending[camera] || (camera < allowed.released.size() && allowed.released[camera]));
    if (released)
        return std::nullopt;
    if (!allowed.sorting)
        return QString("ejected a wrong product");
    // Four outputs serve all cavities, so cavities 1 and 5 share one, and a pulse for either marks
    // both. Every bad cavity needs its pulse, and the list must hold four entries.
    const bool marked = std::all_of(product.cavities.begin(), product.cavities.end(),
                                    [&](int cavity) { return cavityOutputsPulsed.at(cavity % 4); });
    return marked ? std::nullopt : std::optional(QString("sorted a wrong product as good"));
}

std::optional<QString> Oracle::judgeStage(int stage, const Sight& view, const Allowances& allowed,
                                          const std::vector<bool>& cavityOutputsPulsed)
{
    if (stage == 0) {
        const std::optional<QString> ejected = judgeEjection(view, allowed, cavityOutputsPulsed);
        // The ejection rules do not look at notCut, so it is applied here; the closing rules used
        // for later stages do so themselves.
        return allowed.notCut || !ejected ? std::nullopt : std::optional(*ejected + " at the first stage");
    }
    if (const std::optional<QString> moved = judgeClosing(view, allowed))
        return QString("moved on from a stage that holds a wrong part");
    return std::nullopt;
}

std::optional<QString> Oracle::judgeWait(const Wait& wait, Held held)
{
    // A wait of 29 seconds is never judged, one of 30 is, unless something explains it.
    if (wait.seconds < longestHonestWait || wait.alarmSounded || wait.cameraAway || wait.inputTimeout ||
        wait.operatorBusy)
        return std::nullopt;
    switch (held) {
    case Held::Clamp: return QString("held on the clamp without an alarm");
    case Held::Ejector: return QString("held on the ejector without an alarm");
    case Held::Stage: break;
    }
    return QString("held on a stage without an alarm");
}

} // namespace rig::model
