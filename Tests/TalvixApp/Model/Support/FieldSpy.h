/*
 * Tallies CrawlModel::changed by field. The connection captures `this` but ends only with the
 * model, so the spy must stay alive, at the same address, while the model can still emit.
 */
#pragma once

#include "TalvixApp/Model/CrawlModel.h"

#include <map>

namespace talvix::test {

// Counts the model's change notifications per field.
class FieldSpy {
public:
    explicit FieldSpy(CrawlModel& model)
    {
        QObject::connect(&model, &CrawlModel::changed, &model, [this](ModelField field) { ++counts_[field]; });
    }
    int count(ModelField field) const
    {
        const auto found = counts_.find(field);
        return found == counts_.end() ? 0 : found->second;
    }
    void reset() { counts_.clear(); }

private:
    std::map<ModelField, int> counts_;
};

} // namespace talvix::test
