/*
 * Turns a form of options into an llms.txt file and shows the result as it is edited. Each
 * control's handler stores its value in options_ and calls regenerate, which builds the text from
 * pages_, sections_ and options_ and hands it to the preview. options_ is thus the one source for
 * the preview, Copy and Save, which all go through text(). The name and summary are filled in on
 * the first show rather than in the constructor.
 */
#include "TalvixApp/Screens/Toolkit/LLMSTxtMaker.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/Stepper.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/SwitchToggle.h"
#include "TalvixApp/Screens/Common/TextBox.h"
#include "TalvixApp/Screens/Common/TextField.h"
#include "TalvixApp/Screens/Toolkit/FilePreview.h"
#include "TalvixApp/Screens/Toolkit/LabelledField.h"
#include "TalvixApp/Screens/Toolkit/PaneColumns.h"
#include "TalvixApp/Screens/Toolkit/ToolkitFiles.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixCore/Screens/Toolkit/LLMSPane.h"

namespace talvix {

namespace {

// "Links per section", a flexible space, the value and the stepper.
QWidget* stepperRow(const QString& title, Stepper* stepper, StyledText*& value, QWidget* parent)
{
    QHBoxLayout* row = nullptr;
    auto* holder = Boxes::rowWidget(parent, 8, &row);
    auto* label = new StyledText(12, Studio::ink, holder);
    label->setText(title);
    row->addWidget(label, 0, Qt::AlignVCenter);
    row->addStretch(1);
    // Hands the label back through the caller's pointer. It has no text until regenerate writes
    // the number.
    value = new StyledText(12, Studio::ink, holder);
    value->setMono(true);
    row->addWidget(value, 0, Qt::AlignVCenter);
    stepper->setParent(holder);
    row->addWidget(stepper, 0, Qt::AlignVCenter);
    return holder;
}

TextBox::Style editorStyle()
{
    return {Studio::redSurface.bg, 12.5, false, 8, true};
}

} // namespace

// pages must not be null: it is dereferenced here to group the sections. That reads the member
// pages_, which is declared before sections_ and so is already initialised, and not the moved-from
// parameter.
LLMSTxtMaker::LLMSTxtMaker(CrawlModel& model, std::shared_ptr<const std::vector<IndexablePage>> pages, QWidget* parent)
    : QWidget(parent), model_(model), pages_(std::move(pages)), sections_(LLMSTxt::group(*pages_))
{
    build();
    // Needs build to have run, since it writes to the value labels and the preview made there.
    regenerate();
}

void LLMSTxtMaker::build()
{
    auto columns = PaneColumns::build(this, 320, 14, 0);
    QVBoxLayout* form = columns.form->content();
    QWidget* card = columns.form;

    name_ = new TextField(QStringLiteral("Site or company name"));
    form->addWidget(new LabelledField(QStringLiteral("Name"), std::nullopt, name_, card));
    connect(name_, &TextField::edited, this, [this](const QString& text) {
        options_.name = text.toStdString();
        regenerate();
    });

    summary_ = new TextBox(editorStyle(), 70);
    form->addWidget(new LabelledField(QStringLiteral("Summary"),
                                      QStringLiteral("One or two sentences on what the site is. Shown as the quote "
                                                     "under the name."),
                                      summary_, card));
    connect(summary_, &TextBox::edited, this, [this](const QString& text) {
        options_.summary = text.toStdString();
        regenerate();
    });

    notes_ = new TextBox(editorStyle(), 60);
    form->addWidget(new LabelledField(QStringLiteral("Notes"),
                                      QStringLiteral("Optional: anything an AI tool should know, such as who the site "
                                                     "is for."),
                                      notes_, card));
    connect(notes_, &TextBox::edited, this, [this](const QString& text) {
        options_.notes = text.toStdString();
        regenerate();
    });

    perSection_ = new Stepper(5, 100, 5);
    form->addWidget(stepperRow(QStringLiteral("Links per section"), perSection_, perSectionValue_, card));
    connect(perSection_, &Stepper::valueChanged, this, [this](int value) {
        options_.perSection = value;
        regenerate();
    });
    maxSections_ = new Stepper(1, 30, 1);
    form->addWidget(
        stepperRow(QStringLiteral("Sections before \u201COptional\u201D"), maxSections_, maxSectionsValue_, card));
    connect(maxSections_, &Stepper::valueChanged, this, [this](int value) {
        options_.maxSections = value;
        regenerate();
    });

    QHBoxLayout* toggleRow = nullptr;
    form->addWidget(Boxes::rowWidget(card, 8, &toggleRow));
    auto* toggleLabel = new StyledText(12, Studio::ink, card);
    toggleLabel->setText(QStringLiteral("Include page descriptions"));
    toggleRow->addWidget(toggleLabel, 0, Qt::AlignVCenter);
    toggleRow->addStretch(1);
    descriptions_ = new SwitchToggle(card);
    toggleRow->addWidget(descriptions_, 0, Qt::AlignVCenter);
    connect(descriptions_, &QAbstractButton::toggled, this, [this](bool on) {
        options_.descriptions = on;
        regenerate();
    });

    builtFrom_ = new StyledText(11.5, Studio::ink3, card);
    builtFrom_->setWrapping(true);
    // Set once, as the page list is const and the count cannot change through this pane.
    builtFrom_->setText(QString::fromStdString(
        Toolkit::LLMSPane::builtFromNote(static_cast<std::int64_t>(pages_->size()), groupingLocale())));
    form->addWidget(builtFrom_);

    QHBoxLayout* buttons = nullptr;
    form->addWidget(Boxes::rowWidget(card, 8, &buttons));
    copy_ = new StudioButton(QStringLiteral("Copy"), StudioButton::Kind::normal, false, card);
    save_ = new StudioButton(QStringLiteral("Save llms.txt\u2026"), StudioButton::Kind::primary, false, card);
    buttons->addWidget(copy_);
    buttons->addWidget(save_);
    buttons->addStretch(1);
    connect(copy_, &QAbstractButton::clicked, this, &LLMSTxtMaker::copy);
    connect(save_, &QAbstractButton::clicked, this, &LLMSTxtMaker::save);

    preview_ = new FilePreview(this);
    columns.right->addWidget(preview_, 1);

    // The starting values go in last. A change signal from any of these controls runs regenerate,
    // which needs the preview and both value labels to exist.
    perSection_->setValue(options_.perSection);
    maxSections_->setValue(options_.maxSections);
    descriptions_->setChecked(options_.descriptions);
}

void LLMSTxtMaker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    prefill();
}

void LLMSTxtMaker::prefill()
{
    if (ready_) return;
    // Set before anything is filled in, so this runs once per pane. Later shows return above and
    // keep what the user has typed since.
    ready_ = true;
    const auto& session = model_.session();
    const auto start =
        Toolkit::LLMSPane::prefill(*pages_, session ? std::optional(session->seed) : std::nullopt, sections_.siteName);
    // The options are set directly, so the regenerate below uses these values whether or not the
    // fields report setText as an edit.
    options_.name = start.name;
    options_.summary = start.summary;
    name_->setText(QString::fromStdString(start.name));
    summary_->setText(QString::fromStdString(start.summary));
    regenerate();
}

std::string LLMSTxtMaker::text() const
{
    // Generates the whole file on each call and keeps no copy. A caller that needs the text twice
    // should hold on to the result, as regenerate does.
    return LLMSTxt::generate(*pages_, sections_, options_);
}

void LLMSTxtMaker::regenerate()
{
    // The labels show the numbers held in options_, the same ones the generator is given, so the
    // form and the file agree.
    perSectionValue_->setText(QString::number(options_.perSection));
    maxSectionsValue_->setText(QString::number(options_.maxSections));
    const auto generated = text();
    preview_->setText(QString::fromStdString(generated));
    // The note is worked out from the very text just previewed, so the two cannot describe
    // different files.
    preview_->setNote(QString::fromStdString(Toolkit::LLMSPane::previewNote(generated, groupingLocale())));
}

void LLMSTxtMaker::copy()
{
    // Generated from the current options rather than read back from the preview widget.
    QApplication::clipboard()->setText(QString::fromStdString(text()));
}

void LLMSTxtMaker::save()
{
    ToolkitFiles::save(model_, this, text(), QStringLiteral("llms.txt"), QStringLiteral("Plain text (*.txt)"));
}

} // namespace talvix
