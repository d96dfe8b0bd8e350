#pragma once

// While an object of this class lives, the zip entries libxlsxwriter opens
// on this thread are compressed at zlib's fastest level instead of its
// default one: a workbook a third larger, written in about half the time.
class TCompressaoRapida {
public:
  TCompressaoRapida();
  ~TCompressaoRapida();
  TCompressaoRapida(const TCompressaoRapida&) = delete;
  TCompressaoRapida& operator=(const TCompressaoRapida&) = delete;

  // Whether it is in effect on this thread.
  static bool FAtiva();

private:
  bool m_anterior;
};
