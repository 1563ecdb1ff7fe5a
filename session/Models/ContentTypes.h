#pragma once
// Makes the content database loadable by resource path and the owned collection placeable in
// scene files. Once, on the main thread, before content loads.

void RegisterContentTypes();
