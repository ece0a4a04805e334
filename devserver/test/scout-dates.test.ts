import { describe, expect, it } from "vitest";
import { dayOrderOf, readDate, readTimeOfDay, type DayOrder } from "../src/scout/dvw/dates.js";

describe("scout file dates", () => {
  it.each<[string | null, DayOrder | null, string | null]>([
    ["03/01/2019", null, "2019-03-01"],
    ["03/01/2019", "day-first", "2019-01-03"],
    ["03/01/2019", "month-first", "2019-03-01"],
    ["21/04/2018", null, "2018-04-21"],
    ["21/04/2018", "month-first", "2018-04-21"],
    ["12/28/2012", "day-first", "2012-12-28"],
    ["2019/11/02", "day-first", "2019-11-02"],
    ["2019-11-02", null, "2019-11-02"],
    ["28.12.2012", null, "2012-12-28"],
    ["1/2/2020", null, "2020-01-02"],
    ["02/03/19", null, "2019-02-03"],
    ["02/03/98", null, "1998-02-03"],
    ["29/02/2020", null, "2020-02-29"],
    ["20/04/2018 13.18.26", null, "2018-04-20"],
    ["29/02/2019", null, null],
    ["31/04/2019", null, null],
    ["13/13/2019", null, null],
    ["00/10/2019", null, null],
    ["03/01/201", null, null],
    ["yesterday", null, null],
    ["", null, null],
    [null, null, null],
  ])("%j read with %j is %j", (text, order, expected) => {
    expect(readDate(text, order)).toBe(expected);
  });

  it.each<[string | null, DayOrder | null]>([
    ["21/04/2018", "day-first"],
    ["12/28/2012 19.57.05", "month-first"],
    ["03/01/2019", null],
    ["2019/11/02", null],
    [null, null],
  ])("%j tells the order %j", (text, order) => {
    expect(dayOrderOf(text)).toBe(order);
  });

  it.each<[string | null, string | null]>([
    ["20.30.00", "20:30:00"],
    ["19:30:00", "19:30:00"],
    ["9.05", "09:05:00"],
    ["00.00.00", "00:00:00"],
    ["24.00.00", null],
    ["20.61.00", null],
    ["20.30.00.00", null],
    ["", null],
    [null, null],
  ])("time %j is %j", (text, expected) => {
    expect(readTimeOfDay(text)).toBe(expected);
  });
});
