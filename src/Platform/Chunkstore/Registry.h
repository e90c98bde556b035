// Who reads which messages of a container: handlers by full type name, several to a name, called
// in the order in which they were added.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace orvn::Chunkstore {

class ReadContext;

class Registry {
public:
    using Handler = std::function<void(ReadContext&, const std::string& bytes)>;

    void doAdd(const std::string& typeName, Handler handler);

    // Parses each message of T's type into a fresh T and hands it on. A message that does not
    // parse is not handed on: it fails the read.
    template <class T>
    void add(std::function<void(ReadContext&, const T&)> reader);

    // Empty for a name that nobody reads.
    const std::vector<Handler>& handlers(const std::string& typeName) const;

private:
    std::map<std::string, std::vector<Handler>> m_handlers;
};

// Fails the context; defined with it, so that this header needs none of its own.
void failUnparsed(ReadContext& context, const std::string& typeName);

template <class T>
void Registry::add(std::function<void(ReadContext&, const T&)> reader)
{
    const std::string typeName = T::descriptor()->full_name();
    doAdd(typeName,
          [typeName, reader = std::move(reader)](ReadContext& context, const std::string& bytes) {
              T message;
              if (!message.ParseFromString(bytes))
                  return failUnparsed(context, typeName);
              if (reader)
                  reader(context, message);
          });
}

} // namespace orvn::Chunkstore
