#include "TalvixApp/Studio/DetailToggle.h"

#include "TalvixApp/Model/CrawlModel.h"

namespace talvix {

namespace {

QVariant valueOf(Detail detail)
{
    return static_cast<int>(detail);
}

} // namespace

DetailToggle::DetailToggle(CrawlModel& model, QWidget* parent)
    : Segmented({{valueOf(Detail::basic), QStringLiteral("Essentials"), std::nullopt},
                 {valueOf(Detail::advanced), QStringLiteral("Advanced"), std::nullopt}},
                valueOf(model.detail()), false, parent),
      model_(model)
{
    // Every choice goes to the model, the selected one too; the model tells when it changed.
    connect(this, &Segmented::selectionChanged, this,
            [this](const QVariant& value) { model_.setDetail(static_cast<Detail>(value.toInt())); });
    connect(&model_, &CrawlModel::changed, this, [this](ModelField field) {
        if (field == ModelField::detail) setSelection(valueOf(model_.detail()), true);
    });
}

} // namespace talvix
