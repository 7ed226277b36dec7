/*
 * Answers file requests with Qt's modal dialogs, through a process-wide chooser that can be
 * swapped for a time. Each request sets up a dialog on the stack and hands it to run(), which
 * turns the outcome into a path or none. Callers reach the chooser through current(), and an
 * Override replaces the shared pointer behind it until destroyed.
 */
#include "TalvixApp/Studio/FileChooser.h"

#include <QFileDialog>

namespace talvix {

namespace {

std::optional<QString> run(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    // An accepted dialog without a usable path counts as cancelled, so callers never receive an
    // empty string.
    if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
    return chosen.front();
}

class DesktopFileChooser final : public FileChooser {
public:
    std::optional<QString> saveFile(QWidget* parent, const QString& suggestedName, const QString& nameFilter) override
    {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(nameFilter);
        dialog.selectFile(suggestedName);
        // The suffix of the one allowed type, so "llms" is saved as "llms.txt".
        const qsizetype dot = suggestedName.lastIndexOf(u'.');
        // For "llms.txt" the dot is at 4 and the suffix is "txt". A name with no dot (-1) or only
        // a leading one (0) sets no suffix.
        if (dot > 0) dialog.setDefaultSuffix(suggestedName.mid(dot + 1));
        return run(dialog);
    }

    std::optional<QString> openFile(QWidget* parent, const QString& nameFilter) override
    {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(nameFilter);
        return run(dialog);
    }

    std::optional<QString> chooseFolder(QWidget* parent, const QString& startFolder, const QString& message,
                                        const QString& buttonTitle) override
    {
        QFileDialog dialog(parent, message, startFolder);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        dialog.setLabelText(QFileDialog::Accept, buttonTitle);
        return run(dialog);
    }
};

// Returned by reference so that Override can exchange the pointer itself. The desktop chooser is
// created on first use.
std::shared_ptr<FileChooser>& installed()
{
    static std::shared_ptr<FileChooser> chooser = std::make_shared<DesktopFileChooser>();
    return chooser;
}

} // namespace

FileChooser& FileChooser::current()
{
    return *installed();
}

// `chooser` must not be null, because current() dereferences it. The old pointer is moved out
// before the body installs the new one.
FileChooser::Override::Override(std::shared_ptr<FileChooser> chooser) : previous_(std::move(installed()))
{
    installed() = std::move(chooser);
}

// Overrides must end in reverse order of creation, as nested scopes do; otherwise an outer one's
// chooser would be put back after its scope.
FileChooser::Override::~Override()
{
    installed() = std::move(previous_);
}

} // namespace talvix
