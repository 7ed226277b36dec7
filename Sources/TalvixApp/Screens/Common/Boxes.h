#pragma once

#include <QBoxLayout>
#include <QWidget>

// Small helpers for the screens' stacks, so each view says only its spacing and insets.
namespace talvix::Boxes {

inline QHBoxLayout* row(QWidget* owner, int spacing, QMargins margins = {})
{
    auto* layout = new QHBoxLayout(owner);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

inline QVBoxLayout* column(QWidget* owner, int spacing, QMargins margins = {})
{
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

// A plain child widget holding a row of its own, for nesting.
inline QWidget* rowWidget(QWidget* parent, int spacing, QHBoxLayout** layout)
{
    auto* holder = new QWidget(parent);
    *layout = row(holder, spacing);
    return holder;
}

} // namespace talvix::Boxes
