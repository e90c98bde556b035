// The service registry: one process-wide list of {type, object}, through which the libraries find
// what the host has published.
//
//     zoSupport::Published<zoRES::ImageIO> published(imageIO);      // the host
//     if (auto* io = zoSupport::ci().find<zoRES::ImageIO>()) ...    // anybody, on any thread
#pragma once

#include "Keel/Containers.h"

#include <mutex>
#include <vector>

namespace zoSupport {

class CallInfo {
public:
    // The first object published under exactly this type, or null. An object published under a
    // derived class does not answer for its base.
    template <class T>
    T* find() const
    {
        return static_cast<T*>(find(typeid(T)));
    }

    // Appends an entry; the object stays its publisher's.
    template <class T>
    void add(T* object)
    {
        add(typeid(T), object);
    }

    // Removes the first entry of this type that holds the object, if there is one.
    template <class T>
    void remove(T* object)
    {
        remove(typeid(T), object);
    }

private:
    struct Entry {
        hy::TypeInfo type;
        void* object;
    };

    void* find(hy::TypeInfo type) const;
    void add(hy::TypeInfo type, void* object);
    void remove(hy::TypeInfo type, void* object);

    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

CallInfo& ci();

// Keeps an object published under the type T for as long as it lives itself.
template <class T>
class Published {
public:
    explicit Published(T& object) : m_object(&object) { ci().add<T>(m_object); }
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;
    ~Published() { ci().remove<T>(m_object); }

private:
    T* m_object;
};

// An object of class T that is published, under the type As, for as long as it lives.
template <class T, class As = T>
class PublishedObject : public T {
public:
    using T::T;

private:
    Published<As> m_published{*this};
};

} // namespace zoSupport
