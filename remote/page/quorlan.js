"use strict";
// A plain list of names and values, kept up to date by the live updates.
const token = new URLSearchParams(location.search).get("token") || "";
const rows = document.getElementById("variables");
const status = document.getElementById("status");

function show(list) {
  rows.textContent = "";
  for (const entry of list.variables) {
    const row = rows.insertRow();
    row.id = "row-" + entry.name;
    row.insertCell().textContent = entry.name;
    row.insertCell().textContent = entry.text;
  }
  status.textContent = list.status.line;
}

function update(changes) {
  for (const entry of changes.variables) {
    const row = document.getElementById("row-" + entry.name);
    if (row) row.cells[1].textContent = entry.text;
  }
}

const events = new EventSource("api/events?token=" + encodeURIComponent(token));
events.addEventListener("list", (e) => show(JSON.parse(e.data)));
events.addEventListener("changes", (e) => update(JSON.parse(e.data)));
events.addEventListener("status", (e) => { status.textContent = JSON.parse(e.data).line; });
