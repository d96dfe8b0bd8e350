#pragma once
// One audit row of MOVLOG: which table and key, what was done, by whom, when
// and under which module, with an optional note.
#include "core/base/UObjeto.h"

class TMovlog : public TObjeto {
  ORV_CLASSE(TMovlog)
public:
  const QString& GetNometab() const { return FNometab; }
  void SetNometab(const QString& v) { FNometab = v; }
  const QString& GetChave() const { return FChave; }
  void SetChave(const QString& v) { FChave = v; }
  const QString& GetAcao() const { return FAcao; }
  void SetAcao(const QString& v) { FAcao = v; }
  const QString& GetUsuario() const { return FUsuario; }
  void SetUsuario(const QString& v) { FUsuario = v; }
  const QString& GetObservacao() const { return FObservacao; }
  void SetObservacao(const QString& v) { FObservacao = v; }
  const QString& GetHora() const { return FHora; }
  void SetHora(const QString& v) { FHora = v; }
  const QString& GetSistema() const { return FSistema; }
  void SetSistema(const QString& v) { FSistema = v; }
  const QDateTime& GetData() const { return FData; }
  void SetData(const QDateTime& v) { FData = v; }

private:
  QString FNometab, FChave, FAcao, FUsuario, FObservacao, FHora, FSistema;
  QDateTime FData;
};
