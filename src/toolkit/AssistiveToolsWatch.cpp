#include "toolkit/AssistiveToolsWatch.h"
#include "toolkit/Accessibility.h"
#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

// Qt's hooks for debugging tools (qhooks_p.h, unchanged through Qt 6): each
// QObject made or destroyed is handed to the function set at its index.
extern Q_CORE_EXPORT quintptr qtHookData[];

namespace {

enum HookIndex { HookDataSize = 1, AddQObject = 3, RemoveQObject = 4 };
using ObjectHook = void (*)(QObject*);

// The objects one thread makes while the hooks are set; another thread's
// objects (Qt's D-Bus thread makes some meanwhile) pass on untouched.
struct Recording {
    std::atomic<bool> On{false};
    std::thread::id Thread;
    ObjectHook ChainedAdd = nullptr;
    ObjectHook ChainedRemove = nullptr;
    std::vector<QObject*> Objects;
};

Recording& TheRecording()
{
    static Recording recording;
    return recording;
}

void ObjectAdded(QObject* object)
{
    Recording& r = TheRecording();
    if (r.ChainedAdd != nullptr)
        r.ChainedAdd(object);
    if (r.On && std::this_thread::get_id() == r.Thread)
        r.Objects.push_back(object);
}

void ObjectRemoved(QObject* object)
{
    Recording& r = TheRecording();
    if (r.ChainedRemove != nullptr)
        r.ChainedRemove(object);
    if (r.On && std::this_thread::get_id() == r.Thread)
        std::erase(r.Objects, object);
}

// The objects made by a call, still alive after it.
std::vector<QObject*> ObjectsMadeBy(void (*call)())
{
    if (qtHookData[HookDataSize] <= RemoveQObject) {
        call();
        return {};
    }
    Recording& r = TheRecording();
    r.Thread = std::this_thread::get_id();
    r.ChainedAdd = reinterpret_cast<ObjectHook>(qtHookData[AddQObject]);
    r.ChainedRemove = reinterpret_cast<ObjectHook>(qtHookData[RemoveQObject]);
    r.On = true;
    qtHookData[AddQObject] = reinterpret_cast<quintptr>(&ObjectAdded);
    qtHookData[RemoveQObject] = reinterpret_cast<quintptr>(&ObjectRemoved);
    call();
    qtHookData[AddQObject] = reinterpret_cast<quintptr>(r.ChainedAdd);
    qtHookData[RemoveQObject] = reinterpret_cast<quintptr>(r.ChainedRemove);
    r.On = false;
    return std::exchange(r.Objects, {});
}

QObject* OfClass(const std::vector<QObject*>& objects, const char* name)
{
    for (QObject* object : objects)
        if (qstrcmp(object->metaObject()->className(), name) == 0)
            return object;
    return nullptr;
}

// The bridge, its link to the session bus ("DBusConnection": it reads the
// status there and connects to the accessibility bus) and, once up, its
// adaptor on the accessibility bus ("AtSpiAdaptor").
class Watch : public QObject, public QAccessible::ActivationObserver {
    Q_OBJECT
public:
    Watch(QObject* bridge, QObject* link) : QObject(link), bridge_(bridge), link_(link)
    {
        QAccessible::installActivationObserver(this);
    }
    ~Watch() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool active) override
    {
        if (!active || !std::exchange(awaitingBridge_, false))
            return;
        // Queued: the bridge registers with the accessibility bus after it
        // says it is active.
        QMetaObject::invokeMethod(this, &Watch::presentWhereTheKeyboardIs, Qt::QueuedConnection);
    }

public Q_SLOTS:
    void PropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated)
    {
        if (interface != QLatin1String("org.a11y.Status"))
            return;
        const auto mentioned = [&](QLatin1String name) {
            return changed.contains(name) || invalidated.contains(name);
        };
        if (mentioned(QLatin1String("IsEnabled")) || mentioned(QLatin1String("ScreenReaderEnabled")))
            wake();
    }

private:
    void wake()
    {
        awaitingBridge_ = !QAccessible::isActive();
        // What the bridge does when the accessibility bus appears: read the
        // status again and, switched on, connect (asking the bus for its
        // address) and come up.
        QMetaObject::invokeMethod(link_, "serviceRegistered");
        if (QAccessible::isActive())
            return;
        // Connected at its start through the root window's address, the link
        // took itself as switched on already and sees no change; told that
        // address again, it brings the bridge up if the status now says so.
        QString address;
        if (QMetaObject::invokeMethod(link_, "getAddressFromXCB", Q_RETURN_ARG(QString, address))
            && !address.isEmpty())
            QMetaObject::invokeMethod(link_, "connectA11yBus", Q_ARG(QString, address));
    }

    // A screen reader that comes now has missed the window's activation and
    // the focus, which Qt tells only as they happen.
    void presentWhereTheKeyboardIs()
    {
        QWidget* window = QApplication::activeWindow();
        if (window == nullptr || bridge_.isNull())
            return;
        for (QObject* child : bridge_->children())
            if (qstrcmp(child->metaObject()->className(), "AtSpiAdaptor") == 0)
                QMetaObject::invokeMethod(child, "windowActivated", Q_ARG(QObject*, window), Q_ARG(bool, true));
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr || focus->window() != window)
            return;
        QAccessibleEvent event(focus, QAccessible::Focus);
        // A control whose focus is on a part of it (a grid's current cell).
        if (QAccessibleInterface* control = QAccessible::queryAccessibleInterface(focus)) {
            QAccessibleInterface* part = control->focusChild();
            const int index = part != nullptr && part != control ? control->indexOfChild(part) : -1;
            if (index >= 0)
                event.setChild(index);
        }
        NotifyAccessibility(&event);
    }

    QPointer<QObject> bridge_;
    QObject* link_;
    bool awaitingBridge_ = false;
};

}  // namespace

bool WatchForAssistiveTools()
{
    const std::vector<QObject*> made = ObjectsMadeBy([] { QAccessible::isActive(); });
    QObject* bridge = OfClass(made, "QSpiAccessibleBridge");
    QObject* link = OfClass(made, "DBusConnection");
    if (bridge == nullptr || link == nullptr || link->metaObject()->indexOfSlot("serviceRegistered()") < 0)
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // From any sender: the accessibility bus may come later, and naming its
    // owner would cost a look-up now, answered before going on.
    return bus.connect(QString(), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.freedesktop.DBus.Properties"),
                       QStringLiteral("PropertiesChanged"), new Watch(bridge, link),
                       SLOT(PropertiesChanged(QString, QVariantMap, QStringList)));
}

#include "AssistiveToolsWatch.moc"
