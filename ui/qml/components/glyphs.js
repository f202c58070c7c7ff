.pragma library

// Icons that point along the line of reading; right to left they are drawn mirrored. Icons
// without a direction (bell, sun, moon, clock, refresh) keep their drawing.
var directional = {
    "back": true,
    "login": true,
    "logout": true
};

// The client's icons, drawn on a 24 x 24 grid as SVG path data. A shape is filled unless it
// is marked as a 2-unit stroke; even-odd shapes cut their inner parts out.
var shapes = {
    "tunnel": [
        { d: "M3 19V11a9 9 0 0 1 18 0v8", stroke: true },
        { d: "M8 19v-7a4 4 0 0 1 8 0v7", stroke: true },
        { d: "M2 19h20", stroke: true }
    ],
    "proxy": [
        { d: "M5 3h14v7H5Z M7.5 5.6h2v2h-2Z", evenOdd: true },
        { d: "M5 14h14v7H5Z M7.5 16.6h2v2h-2Z", evenOdd: true },
        { d: "M12 10v4", stroke: true }
    ],
    "response": [
        { d: "M3.5 17a8.5 8.5 0 1 1 17 0", stroke: true },
        { d: "M12 17l4.2-5.6", stroke: true },
        { d: "M12 15.4a1.6 1.6 0 1 1 0 3.2a1.6 1.6 0 1 1 0-3.2Z" }
    ],
    "duration": [
        { d: "M12 3a9 9 0 1 1 0 18a9 9 0 1 1 0-18Z", stroke: true },
        { d: "M12 7v5.2l3.4 2.2", stroke: true }
    ],
    "login": [
        { d: "M13 4h5.5a1.5 1.5 0 0 1 1.5 1.5v13a1.5 1.5 0 0 1-1.5 1.5H13", stroke: true },
        { d: "M3.5 12H15M11 8l4 4l-4 4", stroke: true }
    ],
    "logout": [
        { d: "M11 4H5.5A1.5 1.5 0 0 0 4 5.5v13A1.5 1.5 0 0 0 5.5 20H11", stroke: true },
        { d: "M9 12h11.5M16.5 8l4 4l-4 4", stroke: true }
    ],
    "copy": [
        { d: "M9 8h10.5v12.5H9Z", stroke: true },
        { d: "M15 5V3.5H4.5V16H6", stroke: true }
    ],
    "billing": [
        { d: "M3 6h18v12H3Z", stroke: true },
        { d: "M3 10h18", stroke: true },
        { d: "M6.5 14.5h4", stroke: true }
    ],
    "licenses": [
        { d: "M6 3h8.5L19 7.5V21H6Z", stroke: true },
        { d: "M9 11h7M9 14.5h7M9 18h4.5", stroke: true }
    ],
    "back": [
        { d: "M20 12H5M11 6l-6 6l6 6", stroke: true }
    ],
    "expand": [
        { d: "M6 9.5l6 6l6-6", stroke: true }
    ],
    "connect": [
        { d: "M12 3v8", stroke: true },
        { d: "M7.4 6.4A7.5 7.5 0 1 0 16.6 6.4", stroke: true }
    ],
    "account": [
        { d: "M12 3.5a4.2 4.2 0 1 1 0 8.4a4.2 4.2 0 1 1 0-8.4Z" },
        { d: "M3.8 20.5c0-4.2 3.7-6.6 8.2-6.6s8.2 2.4 8.2 6.6v0.5H3.8Z" }
    ],
    "notifications": [
        { d: "M12 2.8c-3.4 0-6 2.7-6 6.1v4.3l-1.9 3v1.3h15.8v-1.3l-1.9-3V8.9c0-3.4-2.6-6.1-6-6.1Z" },
        { d: "M9.4 19h5.2a2.6 2.6 0 0 1-5.2 0Z" }
    ],
    "settings": [
        { d: "M19.38 10.20 L22.04 10.21 L22.04 13.79 L19.38 13.80 L18.49 15.95 L20.37 17.83 L17.83 20.37 L15.95 18.49 L13.80 19.38 L13.79 22.04 L10.21 22.04 L10.20 19.38 L8.05 18.49 L6.17 20.37 L3.63 17.83 L5.51 15.95 L4.62 13.80 L1.96 13.79 L1.96 10.21 L4.62 10.20 L5.51 8.05 L3.63 6.17 L6.17 3.63 L8.05 5.51 L10.20 4.62 L10.21 1.96 L13.79 1.96 L13.80 4.62 L15.95 5.51 L17.83 3.63 L20.37 6.17 L18.49 8.05Z M12 8.6a3.4 3.4 0 1 1 0 6.8a3.4 3.4 0 1 1 0-6.8Z", evenOdd: true }
    ],
    "support": [
        { d: "M12 3a9 9 0 1 1 0 18a9 9 0 1 1 0-18Z", stroke: true },
        { d: "M9.4 9.6a2.6 2.6 0 1 1 3.7 2.4c-0.7 0.3-1.1 0.9-1.1 1.7v0.4", stroke: true },
        { d: "M12 16.1a1.2 1.2 0 1 1 0 2.4a1.2 1.2 0 1 1 0-2.4Z" }
    ],
    "light": [
        { d: "M12 7.5a4.5 4.5 0 1 1 0 9a4.5 4.5 0 1 1 0-9Z" },
        { d: "M12 2v2.2M12 19.8V22M2 12h2.2M19.8 12H22M4.9 4.9l1.6 1.6M17.5 17.5l1.6 1.6M4.9 19.1l1.6-1.6M17.5 6.5l1.6-1.6", stroke: true }
    ],
    "dark": [
        { d: "M20.5 14.6A8.6 8.6 0 0 1 9.4 3.5a8.6 8.6 0 1 0 11.1 11.1Z" }
    ],
    "system": [
        { d: "M12 3a9 9 0 1 1 0 18a9 9 0 1 1 0-18Z", stroke: true },
        { d: "M12 3a9 9 0 0 1 0 18Z" }
    ],
    "error": [
        { d: "M12 2a10 10 0 1 1 0 20a10 10 0 1 1 0-20Z M10.9 6.5h2.2v7.5h-2.2Z M10.9 15.8h2.2v2.2h-2.2Z", evenOdd: true }
    ],
    "check": [
        { d: "M4.5 12.5l5 5L19.5 7", stroke: true }
    ],
    "update": [
        { d: "M12 3.5v10.5", stroke: true },
        { d: "M7.5 9.5l4.5 4.5l4.5-4.5", stroke: true },
        { d: "M4 15.5v3a1.5 1.5 0 0 0 1.5 1.5h13a1.5 1.5 0 0 0 1.5-1.5v-3", stroke: true }
    ],
    "refresh": [
        { d: "M19 12a7 7 0 1 1-2.1-5", stroke: true },
        { d: "M20.2 3.6v6.2h-6.2Z" }
    ]
};
