#pragma once
// A tree of keyed nodes. Keys are compared exactly (case and blanks count).
// Pictures are kept by key in the tree's picture table; a node shows its
// ExpandedImage while it is expanded, if it has one, else its Image.
//
//   tree->AddImage("closed", closedIcon);
//   tree->Nodes.Add({}, TreeView::tvwLast, "root", "Alle Tabellen", "closed");
//   tree->Nodes.Add("root", TreeView::tvwChild, "tblA A", "A", "leaf");
//
// NodeClick(node) fires when the user clicks a node, Click for any click on
// the tree (after NodeClick).

#include <QHash>
#include <QIcon>
#include <QString>
#include <QTreeWidget>

#include <memory>
#include <vector>

class TreeView : public QTreeWidget {
    Q_OBJECT
public:
    enum Relationship { tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4 };

    class Node {
    public:
        QString Key() const { return m_key; }
        QString Text() const;
        void setText(const QString& text);
        QString Image() const { return m_image; }
        void setImage(const QString& imageKey);
        QString ExpandedImage() const { return m_expandedImage; }
        void setExpandedImage(const QString& imageKey);
        bool Expanded() const;
        void setExpanded(bool expanded);
        bool Selected() const;
        void setSelected(bool selected);
        Node* Parent() const;
        QTreeWidgetItem* item() const { return m_item; }

    private:
        friend class TreeView;
        Node(TreeView* tree, QTreeWidgetItem* item, QString key) : m_tree(tree), m_item(item), m_key(std::move(key)) {}
        void showPicture();

        TreeView* m_tree;
        QTreeWidgetItem* m_item;
        QString m_key;
        QString m_image;
        QString m_expandedImage;
    };

    // The nodes in the order they were added, 1-based like the tree's own
    // collection, and by key.
    class NodeCollection {
    public:
        // An empty relative adds at the top level. Error 35601 when the
        // relative does not exist, 35602 when the key is taken.
        Node* Add(const QString& relative, int relationship, const QString& key, const QString& text,
                  const QString& image = QString(), const QString& selectedImage = QString());
        Node* Item(const QString& key) const;   // error 35601 when missing
        Node* Item(int index) const;            // 1 .. Count; error 35600 outside
        Node* operator()(const QString& key) const { return Item(key); }
        Node* operator()(int index) const { return Item(index); }
        bool Exists(const QString& key) const { return m_byKey.contains(key); }
        int Count() const { return int(m_nodes.size()); }
        void Clear();

    private:
        friend class TreeView;
        explicit NodeCollection(TreeView* tree) : m_tree(tree) {}
        Node* nodeOf(const QTreeWidgetItem* item) const { return m_byItem.value(item); }

        TreeView* m_tree;
        std::vector<std::unique_ptr<Node>> m_nodes;
        QHash<QString, Node*> m_byKey;
        QHash<const QTreeWidgetItem*, Node*> m_byItem;
    };

    explicit TreeView(QWidget* parent = nullptr);

    NodeCollection Nodes{this};

    void AddImage(const QString& key, const QIcon& picture);
    QIcon picture(const QString& key) const { return m_pictures.value(key); }

    Node* SelectedItem() const;
    void setSelectedItem(Node* node);

signals:
    void NodeClick(TreeView::Node* node);
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QHash<QString, QIcon> m_pictures;
};
