#include "app/Registration.h"

void RegisterAllComponents() {}
