/*
 * Makes the labels of the result sections, so that size, weight and ink for each role are set in
 * one place. Each function returns a new label owned by the given parent; the caller still adds it
 * to a layout.
 */
#pragma once

#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/Palette.h"

// The result sections' type roles: section titles, notes and body text.
namespace talvix::SpeedTextStyles {

inline StyledText* sectionTitle(const QString& text, QWidget* parent)
{
    auto* title = new StyledText(14.5, Studio::ink, parent);
    title->setWeight(QFont::DemiBold);
    title->setText(text);
    return title;
}

// Stays on one line unless the caller asks for wrapping, whereas body() wraps in every case.
inline StyledText* note(const QString& text, QWidget* parent, bool wraps = false)
{
    auto* note = new StyledText(11.5, Studio::ink3, parent);
    note->setWrapping(wraps);
    note->setText(text);
    return note;
}

inline StyledText* body(const QString& text, QWidget* parent)
{
    auto* body = new StyledText(12.5, Studio::ink2, parent);
    body->setWrapping(true);
    body->setText(text);
    return body;
}

} // namespace talvix::SpeedTextStyles
