/*
 * Lays out a metric level's mark and word side by side, both chosen once in the constructor from
 * the same level.
 */
#include "TalvixApp/Screens/PageSpeed/SpeedLevel.h"

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/PageSpeed/LevelMark.h"
#include "TalvixApp/Screens/PageSpeed/SpeedColors.h"
#include "TalvixApp/Studio/QtText.h"

namespace talvix {

SpeedLevel::SpeedLevel(SpeedMetricLevel level, bool busy, QWidget* parent) : QWidget(parent)
{
    auto* row = Boxes::row(this, 6);
    auto* mark = new LevelMark(level, this);
    mark->setAccessibleName({}); // the word says the same
    row->addWidget(mark, 0, Qt::AlignVCenter);
    word_ = new StyledText(11.5, SpeedColors::level(level), this);
    word_->setWeight(QFont::Medium);
    // The busy flag affects only the wording; the mark and the colour depend on the level alone.
    word_->setText(qtText(SpeedScreenTexts::levelWord(level, busy)));
    row->addWidget(word_, 0, Qt::AlignVCenter);
    // Takes the spare width, which keeps the pair at the left edge.
    row->addStretch(1);
}

QString SpeedLevel::word() const
{
    return word_->text();
}

} // namespace talvix
