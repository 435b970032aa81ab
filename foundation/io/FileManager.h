/*
 * Saves and loads records as named JSON texts. FileManager converts between record and text
 * through JsonController and passes the text to one shared backend, which is a PCFileBehaviour
 * unless another has been set. Both directions note their stage and then their outcome in a single
 * shared FileManagerEvent, so it tells only about the latest step.
 */
#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "foundation/io/JsonController.h"

namespace Norv::IO {

// `Failed` is recorded instead of `Completed` when a save or a load could not be done.
enum class FileManagerProcessType : int32_t { Read = 0, Write = 1, Completed = 2, Failed = 3 };

// One record overwritten in place. Trigger calls no listeners, so code that wants the state has to
// read Last, which holds Completed before the first save or load.
struct FileManagerEvent {
    FileManagerProcessType fileManagerType;
    static inline FileManagerEvent* Last() {
        static FileManagerEvent fileManagerEvent{FileManagerProcessType::Completed};
        return &fileManagerEvent;
    }
    static void Trigger(FileManagerProcessType e) { Last()->fileManagerType = e; }
};

// Storage backend for named JSON texts.
class IFileManager {
public:
    virtual ~IFileManager() = default;
    virtual bool SaveText(const std::string& name, const std::string& text) = 0;
    virtual std::optional<std::string> LoadText(const std::string& name) = 0;
    virtual bool FileExists(const std::string& name) = 0;
};

// Keeps the texts in the preference store.
class PCFileBehaviour : public IFileManager {
public:
    bool SaveText(const std::string& name, const std::string& text) override;
    std::optional<std::string> LoadText(const std::string& name) override;
    bool FileExists(const std::string& name) override;
};

class FileManager {
public:
    // Null is accepted: the next use then creates a PCFileBehaviour again.
    static void SetBackend(std::shared_ptr<IFileManager> backend) { Slot() = std::move(backend); }

    template <class T>
    static void SaveFile(const T& file, const std::string& name) {
        FileManagerEvent::Trigger(FileManagerProcessType::Write);
        std::string text;
        // Conversion finishes before the backend is touched, so a record that cannot be serialised
        // leaves the text already stored under this name as it was.
        try {
            text = JsonController::Serialize(file);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Fail to ") + e.what());
            FileManagerEvent::Trigger(FileManagerProcessType::Failed);
            return;
        }
        bool ok = Backend().SaveText(name, text);
        FileManagerEvent::Trigger(ok ? FileManagerProcessType::Completed : FileManagerProcessType::Failed);
    }

    // Runs `callback` with the stored record, or the default record when none is stored or
    // the stored text is not a valid record.
    template <class T>
    static void LoadFile(const std::string& name, const std::function<void(T)>& callback) {
        FileManagerEvent::Trigger(FileManagerProcessType::Read);
        T value{};
        // A name with no stored text still ends as Completed. Text that cannot be parsed or
        // converted ends as Failed, and the callback gets a default record in both cases.
        auto kind = FileManagerProcessType::Completed;
        if (auto text = Backend().LoadText(name)) {
            try {
                value = JsonController::Deserialize<T>(*text);
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("Fail to ") + e.what());
                value = T{};
                kind = FileManagerProcessType::Failed;
            }
        }
        // Set before the callback runs, so the callback can read this load's outcome from Last; a
        // save made inside it then leaves its own outcome there.
        FileManagerEvent::Trigger(kind);
        if (callback) callback(std::move(value));
    }

    static bool FileExists(const std::string& name) { return Backend().FileExists(name); }

private:
    static IFileManager& Backend() {
        if (!Slot()) Slot() = std::make_shared<PCFileBehaviour>();
        return *Slot();
    }
    static std::shared_ptr<IFileManager>& Slot() {
        static std::shared_ptr<IFileManager> fileManagerInstance;
        return fileManagerInstance;
    }
};

}  // namespace Norv::IO
