#pragma once
#include "backend/Controller.h"
#include "engine/core/Delegate.h"

// A component's bus handler, bound to the component: the unsubscribe finds it again by
// equality (same object, same method), and a call after the component died is skipped.
// A refused subscription is logged with the caller's place.
template <class E, class T>
void SubscribeBus(T* self, void (T::*method)(const E&), const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
    Norv::Game::VornaOuQuelta::Controllers::Controller::Bus().Subscribe<E>(engine::Delegate<void(const E&)>::Bind(self, method), file, line);
}
// The same, handing back the link that ends it (for `Component::Track`).
template <class E, class T>
engine::Connection ConnectBus(T* self, void (T::*method)(const E&), const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
    return Norv::Game::VornaOuQuelta::Controllers::Controller::Bus().Connect<E>(engine::Delegate<void(const E&)>::Bind(self, method), file, line);
}
template <class E, class T>
void UnsubscribeBus(T* self, void (T::*method)(const E&)) {
    Norv::Game::VornaOuQuelta::Controllers::Controller::Bus().Unsubscribe<E>(engine::Delegate<void(const E&)>::Bind(self, method));
}
template <class E>
void PublishBus(const E& e) {
    Norv::Game::VornaOuQuelta::Controllers::Controller::Bus().Publish<E>(e);
}
