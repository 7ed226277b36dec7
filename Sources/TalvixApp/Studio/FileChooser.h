#pragma once

#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace talvix {

// The file dialogs of the screens, behind one interface so tests can answer them. Each call is
// modal and returns the chosen local path, or none when the user cancels.
class FileChooser {
public:
    virtual ~FileChooser() = default;

    // Where to write a file: the save dialog preset to `suggestedName`, allowing the one type of
    // `nameFilter` ("XML (*.xml)"), with a button to make a new folder.
    virtual std::optional<QString> saveFile(QWidget* parent, const QString& suggestedName,
                                            const QString& nameFilter) = 0;
    // One existing file of the types of `nameFilter` to read.
    virtual std::optional<QString> openFile(QWidget* parent, const QString& nameFilter) = 0;
    // A folder to write into, the dialog opening in `startFolder` and showing `message` and an
    // accept button `buttonTitle`.
    virtual std::optional<QString> chooseFolder(QWidget* parent, const QString& startFolder, const QString& message,
                                                const QString& buttonTitle) = 0;

    // The process's chooser: the desktop's file dialogs unless a test replaced them.
    static FileChooser& current();

    // Puts `chooser` in place of the process's chooser while it exists.
    class Override {
    public:
        explicit Override(std::shared_ptr<FileChooser> chooser);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        std::shared_ptr<FileChooser> previous_;
    };
};

} // namespace talvix
