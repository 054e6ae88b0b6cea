/*
 * Keeps icons in insertion order and looks them up by position from 1 or by key, ignoring case.
 */
#include "imagelist.h"

namespace velmo::ui {

ImageList::ImageList(const QString& name, QObject* parent) : QObject(parent)
{
    setObjectName(name);
}

int ImageList::add(const QString& key, const QIcon& icon)
{
    images_.push_back({key, icon});
    return count();
}

QIcon ImageList::icon(const QString& key) const
{
    // With duplicate keys the first one added wins; an empty key finds nothing, even if an image
    // was added with one.
    for (const Image& i : images_)
        if (!key.isEmpty() && i.key.compare(key, Qt::CaseInsensitive) == 0)
            return i.icon;
    return {};
}

QIcon ImageList::icon(int index) const
{
    return (index >= 1 && index <= count()) ? images_[index - 1].icon : QIcon();
}

QString ImageList::key(int index) const
{
    return (index >= 1 && index <= count()) ? images_[index - 1].key : QString();
}

} // namespace velmo::ui
