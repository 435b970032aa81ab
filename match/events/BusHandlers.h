#pragma once
#include "backend/Controller.h"
#include "engine/core/Delegate.h"

// A component's bus handler, bound to the component: the unsubscribe finds it again by
// equality (same object, same method), and a call after the component died is skipped.
template <class E, class T>
void SubscribeBus(T* self, void (T::*method)(const E&)) {
    Norv::Game::VornaOuQuelta::Controllers::Controller::Bus().Subscribe<E>(engine::Delegate<void(const E&)>::Bind(self, method));
}
template <class E, class T>
void UnsubscribeBus(T* self, void (T::*method)(const E&)) {
    Norv::Game::VornaOuQuelta::Controllers::Controller::Bus().Unsubscribe<E>(engine::Delegate<void(const E&)>::Bind(self, method));
}
template <class E>
void PublishBus(const E& e) {
    Norv::Game::VornaOuQuelta::Controllers::Controller::Bus().Publish<E>(e);
}
