/*
 * Keeps the hero that woke last as the shared instance.
 */
#include "game/level/Hero.h"

engine::Ref<Hero> Hero::_instance;

Hero* Hero::Instance() { return _instance.Get(); }

void Hero::Awake() { _instance = this; }
