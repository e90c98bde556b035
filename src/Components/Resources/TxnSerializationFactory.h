// Lets the cache page undo snapshots out when memory is short. The document layer installs it:
//
//     manager.setSerializationFactory(hy::make<zoRES::TxnSerializationFactory>());
//
// Locking a snapshot throws std::runtime_error if its page cannot be read back.
#pragma once

#include "Transaction/Serialization.h"

namespace zoRES {

class TxnSerializationFactory : public zoTXN::SerializationFactory {
protected:
    std::unique_ptr<zoTXN::Serialization> onCreate(zoTXN::SerializationSet& set,
                                                   std::vector<zoTXN::Record>& records,
                                                   std::unique_ptr<char[]> memberData,
                                                   int length) override;
};

} // namespace zoRES
