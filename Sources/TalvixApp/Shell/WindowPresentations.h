#pragma once

#include "TalvixApp/Model/ModelField.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QDialog;
class QWidget;

namespace talvix {

class CrawlModel;

// The main window's application-wide sheets, confirmations and error alert. Each is open
// exactly while its model property is set (true, non-empty or present); every way of closing it
// resets that property, and clearing the property closes it.
class WindowPresentations : public QObject {
    Q_OBJECT
public:
    WindowPresentations(CrawlModel& model, QWidget* window);

    // The dialog open for `field` right now, or null.
    QDialog* dialogFor(ModelField field) const;

private:
    struct Presentation {
        ModelField field;
        std::function<bool()> wanted;
        std::function<QDialog*()> make;
        // Runs when the dialog closes, with whether it was confirmed.
        std::function<void(bool confirmed)> finish;
        QPointer<QDialog> dialog = {};
    };
    void follow(Presentation& presentation);
    QDialog* sheet(QWidget* content, const QString& title);

    CrawlModel& model_;
    QWidget* window_;
    std::vector<Presentation> presentations_;
};

} // namespace talvix
