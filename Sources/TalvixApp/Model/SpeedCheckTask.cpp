// The test of one page: the first fetch and its checks, three loads one after another, the
// reduction, the file re-check and second fetch, the advice, saving and the reloaded list.
#include "TalvixApp/Model/SpeedCheck.h"
#include "TalvixApp/Model/SpeedCheckRun.h"

#include "TalvixCore/Analysis/Speed/SpeedAdvice.h"
#include "TalvixCore/Analysis/Speed/SpeedCheckSteps.h"
#include "TalvixCore/Analysis/Speed/SpeedReduction.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Web/HTTPClient/LocalStandIn.h"

#include <QMetaObject>
#include <QPointer>

namespace talvix {

void SpeedCheck::fetchPage(std::shared_ptr<Run> run)
{
    inBackground(
        [url = run->url, userAgent = run->userAgent, stop = run->stop.get_token()] {
            return SpeedFiles::page(url, userAgent, stop);
        },
        [this, run](Outcome<SpeedFiles::Page> outcome) {
            if (!current(run)) return;
            if (!outcome.ok()) return fail(run, outcome.error());
            if (auto problem = SpeedCheckSteps::pageProblem(outcome.value(), run->project))
                return fail(run, std::move(*problem));
            run->page = std::move(outcome.value());
            nextLoad(run);
        });
}

void SpeedCheck::nextLoad(std::shared_ptr<Run> run)
{
    if (run->loadNumber == Run::loadCount) return reduce(std::move(run));
    const int number = ++run->loadNumber;
    setStep("Loading the page, " + std::to_string(number) + " of " + std::to_string(Run::loadCount),
            0.04 + 0.25 * (number - 1));
    loader_ = makeLoader_ ? makeLoader_(run->device) : nullptr;
    if (!loader_) {
        loaded(std::move(run), Outcome<SpeedLoad>::failure("The page didn\u2019t load."));
        return;
    }
    const URL address = SpeedCheckSteps::reachable(run->url, LocalStandIn::site());
    QPointer<SpeedCheck> self(this);
    loader_->run(
        address.string(),
        [self, run](QImage image) {
            if (!self || !self->current(run) || !self->running_) return;
            self->setPicture(std::move(image));
        },
        [self, run](Outcome<SpeedLoad> outcome) {
            // The loader that calls back must not be destroyed under its own feet: the next step
            // runs in a turn of its own.
            if (!self) return;
            QMetaObject::invokeMethod(
                self.data(),
                [self, run, outcome = std::move(outcome)]() mutable {
                    if (self) self->loaded(run, std::move(outcome));
                },
                Qt::QueuedConnection);
        });
}

void SpeedCheck::loaded(std::shared_ptr<Run> run, Outcome<SpeedLoad> outcome)
{
    if (!current(run)) return;
    loader_.reset();
    if (outcome.ok())
        run->loads.push_back(std::move(outcome.value()));
    else
        run->lastFailure = outcome.error();
    nextLoad(std::move(run));
}

void SpeedCheck::reduce(std::shared_ptr<Run> run)
{
    auto reduced = SpeedReduction::of(std::move(run->loads));
    run->loads.clear();
    if (!reduced) return fail(run, run->lastFailure.value_or("The page didn\u2019t load."));
    setStep("Looking at the files", 0.79);
    inBackground(
        [reduced = std::move(*reduced), page = *run->page, url = run->url, device = run->device,
         userAgent = run->userAgent, site = LocalStandIn::site(), stop = run->stop.get_token()] {
            const auto& load = reduced.representative();
            auto files = SpeedFiles::inspect(load.reading, page.url, page.result, userAgent, stop);
            std::optional<SpeedFiles::Page> second;
            try {
                second = SpeedFiles::page(page.url, userAgent, stop);
            } catch (...) {
                // Without a second answer the server's time is the first fetch's alone.
            }
            const SpeedAdvice advice(reduced.adviceInput(page, second, files, device, site));
            return reduced.result(url, device, Date::now(), files, advice);
        },
        [this, run](Outcome<SpeedResult> outcome) {
            if (!current(run)) return;
            if (!outcome.ok()) return fail(run, outcome.error());
            save(run, std::move(outcome.value()));
        });
}

void SpeedCheck::save(std::shared_ptr<Run> run, SpeedResult result)
{
    CrawlStore* store = run->store;
    auto saved = std::make_shared<SpeedResult>(std::move(result));
    inBackground([store, saved, project = run->project] { store->saveSpeed(*saved, project); },
                 [this, run, saved](Outcome<Done> outcome) {
                     // A test stopped while it was being saved keeps its row; the list shows it when
                     // it is next loaded.
                     if (!current(run)) return;
                     if (!outcome.ok()) return fail(run, outcome.error());
                     assign(result_, std::optional<SpeedResult>(std::move(*saved)), SpeedCheckField::result);
                     ++openRequest_; // the new result wins over an earlier opening still under way
                     reload(run);
                 });
}

void SpeedCheck::reload(std::shared_ptr<Run> run)
{
    loadSaved(*run->store, run->project, [this, run](bool) {
        if (current(run)) end();
    });
}

void SpeedCheck::fail(const std::shared_ptr<Run>& run, std::string text)
{
    if (!current(run)) return;
    end();
    assign(problem_, std::optional<std::string>(std::move(text)), SpeedCheckField::problem);
}

void SpeedCheck::end()
{
    if (run_) run_->awake.reset();
    run_.reset();
    loader_.reset();
    assign(running_, false, SpeedCheckField::running);
    setPicture({});
}

} // namespace talvix
