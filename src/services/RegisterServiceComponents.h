/*
 * Declares the call that makes the service components available to data files.
 */
#pragma once
void RegisterServiceComponents();
