#pragma once
// Scripted fingerprint devices for the tests: templates are plain texts and
// two templates match when they are equal and not empty.
#include "core/base/UExcecao.h"
#include "core/biometria/UDispositivoBiometrico.h"
#include <QStringList>

// Synchronous model: each capture takes the next finger of the queue.
class TDispositivoSincrono : public TDispositivoBiometrico {
public:
  QStringList dedos;
  int leitores = 3;
  bool abre = true;
  bool falhaAoAbrir = false;
  int aberturas = 0, fechamentos = 0, comparacoes = 0;

  int quantidadeLeitores() override { return leitores; }
  int idLeitor() override { return leitores; }
  QString versao() override { return "5.2"; }
  bool ativo() override { return true; }
  bool abrir() override
  {
    if (falhaAoAbrir) throw EErro("porta ocupada");
    ++aberturas;
    return abre;
  }
  void fechar() override { ++fechamentos; }
  QString capturar() override
  {
    if (dedos.isEmpty()) throw EErro("sem dedo");
    return dedos.takeFirst();
  }
  bool comparar(const QString& gravado, const QString& capturado) override
  {
    ++comparacoes;
    return !gravado.isEmpty() && gravado == capturado;
  }
};

// Event-driven model: `le` is a finger put on the reader.
class TDispositivoEvento : public TDispositivoBiometrico {
public:
  bool ligado = false;
  bool abre = true;
  bool falhaAoAbrir = false;
  QString atual;
  int comparacoes = 0;

  int quantidadeLeitores() override { return 2; }
  int idLeitor() override { return 1; }
  QString versao() override { return "SN123"; }
  bool ativo() override { return ligado; }
  bool abrir() override
  {
    if (falhaAoAbrir) throw EErro("porta ocupada");
    ligado = abre;
    return abre;
  }
  void fechar() override { ligado = false; }
  QString capturar() override
  {
    if (atual.isEmpty()) throw EErro("sem dedo");
    return atual;
  }
  bool comparar(const QString& gravado, const QString& capturado) override
  {
    ++comparacoes;
    return !gravado.isEmpty() && gravado == capturado;
  }
  void le(const QString& modelo)
  {
    atual = modelo;
    if (aoCapturar) aoCapturar();
  }
};
