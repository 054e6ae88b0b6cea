#pragma once
// Images addressed by key or by position from 1, shared by list views, tree views and
// toolbars.

#include <QIcon>
#include <QObject>
#include <QString>

#include <vector>

namespace velmo::ui {

class ImageList : public QObject {
    Q_OBJECT
public:
    explicit ImageList(const QString& name, QObject* parent = nullptr);

    // Adds an image at the end; answers its position (from 1).
    int add(const QString& key, const QIcon& icon);
    int count() const { return static_cast<int>(images_.size()); }
    void clear() { images_.clear(); }
    // An empty icon when nothing has that key or position.
    QIcon icon(const QString& key) const;
    QIcon icon(int index) const;
    QString key(int index) const;

private:
    struct Image {
        QString key;
        QIcon icon;
    };
    std::vector<Image> images_;
};

} // namespace velmo::ui
