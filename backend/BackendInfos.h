#pragma once

// Catalog configuration of the backend: the coin currency, the five stores, the starting bundle.
struct BackendInfos {
    static constexpr const char* MONEY_ID = "aa65d61b-87b5-4a99-b683-d3f932db1d2d";
    static constexpr const char* STORE_SHIRTS_ID = "bc82e548-c869-47fa-83ef-6036d82e34c0";
    static constexpr const char* STORE_HAIRS_ID = "b44c19c0-c0f7-4289-98e5-2ee8ccf8fb9f";
    static constexpr const char* STORE_HATS_ID = "6aa51a1c-459d-4138-894b-9d6c03484044";
    static constexpr const char* STORE_NECKLACES_ID = "5dbb9ea5-c5fd-42c5-abc3-f1361ef45748";
    static constexpr const char* STORE_GLASSES_ID = "d6dd972f-66c1-41dd-88ec-5427664a8e50";
    static constexpr const char* INITIAL_BUNDLE = "cda93910-67b5-47b5-9177-d4a0bc134ce1";
};
