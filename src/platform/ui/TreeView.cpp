/*
 * Wraps the items of a QTreeWidget in Node objects that can be found by key, by number or by item.
 * NodeCollection owns the nodes and keeps two maps beside them, which Add fills and Clear empties
 * together with the tree. Qt's item signals are turned back into nodes through nodeOf, to swap
 * pictures on expanding and collapsing and to emit NodeClick. A node's icon is looked up by its
 * image key each time showPicture runs.
 */
#include "platform/ui/TreeView.h"

#include "platform/AppError.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace {

[[noreturn]] void notFound()
{
    throw AppError(35601, QStringLiteral("Element nicht gefunden"));
}

} // namespace

// --- Node

QString TreeView::Node::Text() const
{
    return m_item->text(0);
}

void TreeView::Node::setText(const QString& text)
{
    m_item->setText(0, text);
}

void TreeView::Node::setImage(const QString& imageKey)
{
    m_image = imageKey;
    showPicture();
}

void TreeView::Node::setExpandedImage(const QString& imageKey)
{
    m_expandedImage = imageKey;
    showPicture();
}

bool TreeView::Node::Expanded() const
{
    return m_item->isExpanded();
}

void TreeView::Node::setExpanded(bool expanded)
{
    m_item->setExpanded(expanded);
    // Sets the icon here as well as in the itemExpanded handler, so it is right even while the
    // tree's signals are blocked.
    showPicture();
}

bool TreeView::Node::Selected() const
{
    return m_tree->currentItem() == m_item;
}

void TreeView::Node::setSelected(bool selected)
{
    // Selected means being the current item. Deselecting a node that is not current does nothing,
    // so another node's selection is kept.
    if (selected)
        m_tree->setCurrentItem(m_item);
    else if (Selected())
        m_tree->setCurrentItem(nullptr);
}

TreeView::Node* TreeView::Node::Parent() const
{
    return m_tree->Nodes.nodeOf(m_item->parent());
}

void TreeView::Node::showPicture()
{
    // The expanded image counts just while the item is open; a node without one keeps its normal
    // image in both states.
    const QString& key = m_item->isExpanded() && !m_expandedImage.isEmpty() ? m_expandedImage : m_image;
    m_item->setIcon(0, m_tree->picture(key));
}

// --- Nodes

TreeView::Node* TreeView::NodeCollection::Add(const QString& relative, int relationship, const QString& key,
                                              const QString& text, const QString& image,
                                              const QString& selectedImage)
{
    Q_UNUSED(selectedImage)
    if (!key.isEmpty() && m_byKey.contains(key))
        throw AppError(35602, QStringLiteral("Schlüssel ist nicht eindeutig"));
    QTreeWidgetItem* item = new QTreeWidgetItem(QStringList(text));
    if (relative.isEmpty()) {
        if (relationship == tvwFirst)
            m_tree->insertTopLevelItem(0, item);
        else
            m_tree->addTopLevelItem(item);
    } else {
        Node* other = m_byKey.value(relative);
        if (!other) {
            // The item is not in the tree yet, so nothing else would delete it when notFound
            // throws.
            delete item;
            notFound();
        }
        QTreeWidgetItem* near = other->m_item;
        QTreeWidgetItem* parent = near->parent();
        auto insertAt = [&](int index) {
            if (parent)
                parent->insertChild(index, item);
            else
                m_tree->insertTopLevelItem(index, item);
        };
        // Both numbers are taken before the insertion. With three siblings and the relative at
        // index 1, tvwNext inserts at 2, tvwPrevious at 1, which pushes the relative to 2, and the
        // default at 3, the end. tvwChild alone goes below the relative instead of beside it.
        const int at = parent ? parent->indexOfChild(near) : m_tree->indexOfTopLevelItem(near);
        const int siblings = parent ? parent->childCount() : m_tree->topLevelItemCount();
        switch (relationship) {
        case tvwChild: near->addChild(item); break;
        case tvwFirst: insertAt(0); break;
        case tvwNext: insertAt(at + 1); break;
        case tvwPrevious: insertAt(at); break;
        default: insertAt(siblings); break;
        }
    }
    m_nodes.push_back(std::unique_ptr<Node>(new Node(m_tree, item, key)));
    Node* node = m_nodes.back().get();
    if (!key.isEmpty())
        m_byKey.insert(key, node);
    m_byItem.insert(item, node);
    node->setImage(image);
    return node;
}

TreeView::Node* TreeView::NodeCollection::Item(const QString& key) const
{
    Node* node = m_byKey.value(key);
    if (!node)
        notFound();
    return node;
}

TreeView::Node* TreeView::NodeCollection::Item(int index) const
{
    if (index < 1 || index > Count())
        throw AppError(35600, QStringLiteral("Index außerhalb des gültigen Bereichs"));
    // Numbers follow the order of adding, not the place in the tree: a node put first by tvwFirst
    // still gets the highest number.
    return m_nodes[size_t(index - 1)].get();
}

void TreeView::NodeCollection::Clear()
{
    // The maps are emptied before the items are deleted, so a signal sent during clear() finds no
    // entry for a dying item. Node pointers handed out earlier are invalid afterwards.
    m_byKey.clear();
    m_byItem.clear();
    m_tree->clear();
    m_nodes.clear();
}

// --- Tree

TreeView::TreeView(QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    // A label longer than the view is shown whole, with a scroll bar, not cut.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A stretched last section would tie the single column to the view's width instead of its
    // labels.
    header()->setStretchLastSection(false);
    setTextElideMode(Qt::ElideNone);
    auto showPicture = [this](QTreeWidgetItem* item) {
        if (Node* node = Nodes.nodeOf(item))
            node->showPicture();
        // The labels just shown take their room at once, before the next click.
        executeDelayedItemsLayout();
        header()->resizeSections(QHeaderView::ResizeToContents);
    };
    connect(this, &QTreeWidget::itemExpanded, this, showPicture);
    connect(this, &QTreeWidget::itemCollapsed, this, showPicture);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (Node* node = Nodes.nodeOf(item))
            emit NodeClick(node);
    });
}

void TreeView::AddImage(const QString& key, const QIcon& picture)
{
    // Nodes that already show this key are not redrawn; they pick up the picture the next time
    // showPicture runs for them.
    m_pictures.insert(key, picture);
}

TreeView::Node* TreeView::SelectedItem() const
{
    return Nodes.nodeOf(currentItem());
}

void TreeView::setSelectedItem(Node* node)
{
    setCurrentItem(node ? node->item() : nullptr);
}

void TreeView::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class emits itemClicked in here, so NodeClick comes before Click. Click also
    // follows a release on empty space, where there is no NodeClick.
    QTreeWidget::mouseReleaseEvent(event);
    emit Click();
}
