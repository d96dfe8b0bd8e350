#pragma once
// The fiscal alerts of a branch: storing its configuration with the users it
// reminds, and the Sintegra reminder that every login runs. One shared
// instance without state; every operation works on the shared connection of
// TConexao through DAOs of its own.
#include "core/bd/UGenericDAO.h"
#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class TConfiguraalertafiscal;
class TColUsuarioalertafiscal;
class TLogalertafiscal;

class TConfigAlertaFiscalController {
public:
  static TConfigAlertaFiscalController* getInstancia();

  // The branch's configuration; none when it has none.
  std::unique_ptr<TConfiguraalertafiscal> getConfiguracaoPorEmpresa(const QString& codempresa);
  // The users of a filter written by the calling code (see TUsuarioalertafiscalDAO).
  std::unique_ptr<TColUsuarioalertafiscal> getUsuariosAlertados(const QString& filtro,
                                                                const TValoresParametros& valores = {});
  // The users of one configuration, in the order they were stored; none when it has none.
  std::unique_ptr<TColUsuarioalertafiscal> getUsuariosDaConfiguracao(int idConfiguracao);
  // The log row of a branch and reference month "mm/yyyy"; none when there is none.
  std::unique_ptr<TLogalertafiscal> getLogPorEmpresaMesAno(const QString& codempresa, const QString& mesAno);

  // Stores the configuration in one transaction (joining one already
  // running): a branch that already has one keeps its ID and gets its users
  // replaced by these. The configuration and the users receive the IDs.
  // Failure, after the rollback: "Falha ao gravar os dados de Configuração
  // de Alerta Fiscal." followed by the cause.
  bool gravarConfiguracao(TConfiguraalertafiscal& configuracao, TColUsuarioalertafiscal& usuarios);

  // The Sintegra reminder of the branch for the logged user: a warning box
  // naming the month whose file is due, shown from the configured day of the
  // next month until the day before it a month later, while no log row
  // exists for that month. Writes nothing. A stored day or month that cannot
  // form a date raises the conversion error.
  void verificaAlertaSintegra(const QString& codempresa);

  // The text of the reminder for a reference month (1 to 12).
  static QString FMensagemAlertaSintegra(int mes);

  // Today, as the reminder and the settings window see it (the computer's
  // date unless a test set another clock; an empty function restores it).
  static QDate hoje();
  static void setRelogio(std::function<QDate()> relogio);

private:
  TConfigAlertaFiscalController() = default;
};
