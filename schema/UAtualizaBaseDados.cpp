#include "schema/UAtualizaBaseDados.h"
#include "schema/UEstadosGuardados.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/UDicionarioDados.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include <QDate>
#include <QFile>
#include <algorithm>

TAtualizaBaseDados::TAtualizaBaseDados(TConexaoBanco* conexao, TAoProgresso aoProgresso, TAoErro aoErro,
                                       bool integracaoOffline)
  : TUtilsAtualizaBD(conexao, std::move(aoProgresso), std::move(aoErro), integracaoOffline), m_lista(FListaAnterior())
{
  PRegistraPassosAnteriores(m_passos);
}

bool TAtualizaBaseDados::condicaoAtendida(const TEntradaListaAnterior& entrada) const
{
  using C = TCondicaoPassoAnterior;
  const auto modulo = [] { return TSessao::get()->getCodigoModulo(); };
  switch (entrada.condicao) {
  case C::Sempre: return true;
  case C::ModuloPED: return modulo() == QLatin1String("PED");
  case C::ModuloEDA: return modulo() == QLatin1String("EDA");
  case C::ModuloTARE: return modulo() == QLatin1String("TARE");
  case C::ModuloSCC: return modulo() == QLatin1String("SCC");
  case C::DataApos30062016: return TSessao::get()->getDataMovimento() > QDate(2016, 6, 30);
  }
  return true;
}

bool TAtualizaBaseDados::ignoraPassosAusentes()
{
  if (m_ignoraAusentes >= 0) return m_ignoraAusentes == 1;
  // A database of this program can only have recorded steps this program
  // carries; one that has a step recorded that this version does not carry
  // came from elsewhere, as does one that lacks part of the dictionary.
  const auto corpos = m_passos.doMomento(TMomentoPasso::Passos);
  bool antigo = false;
  for (const TEntradaListaAnterior& e : m_lista) {
    if (e.variante == TVariantePassoAnterior::E) continue;
    const bool carregado = std::any_of(corpos.cbegin(), corpos.cend(),
                                       [&](const auto& p) { return p.ordem == e.posicao && p.rotina; });
    if (!carregado && !FScriptPendente(QString::fromUtf8(e.nome))) {
      antigo = true;
      break;
    }
  }
  // A database this program created before it recorded its mark lacks at
  // most what the dictionary gained since: the customer tables and the
  // parameters of the offline integration.
  static const QSet<QString> ganhosDepoisDaMarca = {
    QStringLiteral("CEP"),         QStringLiteral("CLIENTE"),       QStringLiteral("CLIENTECONTATOS"), QStringLiteral("COMPCLIE"),
    QStringLiteral("COMPCLIENTE"), QStringLiteral("LOCAL_ENTREGA"), QStringLiteral("NCLIENTE"),
    QStringLiteral("PARAWEB"),     QStringLiteral("PEDIDOC"),       QStringLiteral("TIPOVENDA"),
    QStringLiteral("VENDEND")};
  if (!antigo && !FScriptPendente(QString::fromLatin1(kScriptBancoDoPrograma))) {
    m_ignoraAusentes = 1;
    return true;
  }
  // A dictionary that cannot be read is reported by the repair that follows.
  try {
    if (!antigo) antigo = !TAtualizacaoBaseDados::FNoFormatoDoDicionario(conexao(), ganhosDepoisDaMarca);
  } catch (const EErro&) {
  }
  m_ignoraAusentes = antigo ? 0 : 1;
  return !antigo;
}

QString TAtualizaBaseDados::FDominioNoDicionario(const QString& tabela, const QString& campo)
{
  if (!m_dicionarioLido) {
    m_dicionarioLido = true;
    if (QFile::exists(TAtualizacaoBaseDados::recursoDicionario())) {
      try {
        const auto dic = TAtualizacaoBaseDados::FDicionarioLido();
        for (auto t = dic.Tabelas().Primeiro(); t.existe(); t = t.Proximo()) {
          const QString nome = t.Nome().trimmed().toUpper();
          const dicionario::TXMLCamposType campos = t.Campos();
          for (auto c = campos.Primeiro(); c.existe(); c = c.Proximo())
            m_dominiosDicionario.insert(nome + '.' + c.Nome().trimmed().toUpper(), c.Dominio().trimmed().toUpper());
        }
      } catch (const EErro&) {
        // Without the dictionary the steps get what they ask; the repair
        // reports the dictionary's failure.
      }
    }
  }
  return m_dominiosDicionario.value(tabela.trimmed().toUpper() + '.' + campo.trimmed().toUpper());
}

void TAtualizaBaseDados::pAtivaDesativaTriggersOffline(bool ativo)
{
  // Written down in the database as they are switched off, so that a run cut
  // short leaves them for the next run to put back.
  try {
    if (ativo) {
      estados_atualizacao::PReligaTriggers(conexao(), m_triggersDesligados);
      m_triggersDesligados.clear();
    } else {
      QStringList alvo;
      TConsulta q(conexao());
      q.setSQL(QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS "
                              "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0 "
                              "AND RIGHT(TRIM(RDB$TRIGGER_NAME), 3) IN ('INC', 'ALT', 'EXC')"));
      q.Open();
      for (q.First(); !q.Eof(); q.Next())
        if (!m_triggersDesligados.contains(q.Fields(0).AsString())) alvo << q.Fields(0).AsString();
      q.Close();
      if (alvo.isEmpty()) return;
      m_triggersDesligados << estados_atualizacao::PDesligaTriggers(conexao(), alvo);
    }
    catalogoAlterado();
  } catch (const EErro& e) {
    PReportaErro(QStringLiteral("pAtivaDesativaTriggersOffline"),
                 "Erro ao ativar/desativar triggers o Offline: " + e.mensagem());
  }
}

void TAtualizaBaseDados::executaPasso(const TEntradaListaAnterior& entrada,
                                      const TPassoAtualizacao<TAtualizaBaseDados>& passo)
{
  using V = TVariantePassoAnterior;
  const QString nome = QString::fromUtf8(entrada.nome);
  if (!passo.semProgresso) PInformaProgresso(nome, 0);
  PIniciaTransacao(1);
  if (entrada.variante == V::B) {
    // Guards itself and records itself inside its last block.
    passo.rotina(*this, nome, true);
    return;
  }
  const int errosAntes = FQuantidadeErros();
  const QString titulo = passo.titulo.isEmpty() ? nome : passo.titulo;
  bool falhou = false;
  try {
    passo.rotina(*this, nome, true);
  } catch (const EErro& e) {
    falhou = true;
    try { PCancelaTransacao(1); } catch (const EErro&) {}
    switch (entrada.variante) {
    case V::M: TMessageUtil::FInformacao("Erro :" + e.mensagem()); break;
    case V::W: TMessageUtil::FAlerta("Ocorreu o seguinte erro ao excluir o pedido :\r" + e.mensagem()); break;
    case V::R:
    case V::N: PReportaErro(titulo, "Exceção: " + e.mensagem()); break;
    case V::X: throw EErro("Erro ao preparar banco de dados para o DAV.\r" + e.mensagem());
    default: break; // the failing operation has reported itself
    }
  }
  // A step is recorded only when every one of its actions ran: one that
  // failed, or whose operations reported a failure without raising, stays
  // pending and runs again at the next update.
  if (falhou || FQuantidadeErros() > errosAntes) {
    try { PCancelaTransacao(1); } catch (const EErro&) {}
    PInformaProgresso(QString(), 0);
    PInformaProgresso(QString(), 1);
    return;
  }
  PGravaScript(nome, true);
}

void TAtualizaBaseDados::PExecutaAtualizacaoAnterior()
{
  // The lock is held from the start: the list switches every workstation's
  // offline-integration triggers off for a while.
  try {
    PTomaTravaAtualizacao();
  } catch (const EErro& e) {
    PReportaErro(QStringLiteral("Erro na atualização do banco de dados."), e.mensagem());
    return;
  }
  // What a run cut short left switched off is put back first.
  PRestauraEstadosGuardados();

  if (!FBase903Aplicada()) {
    // A database this program created before it recorded the base step is
    // in the dictionary's shape and has an empty SCRIPTS: it starts from the
    // base step. An older database of the suite must be brought to it first.
    bool doPrograma = false;
    try {
      TConsulta q(conexao());
      q.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM SCRIPTS"));
      q.Open();
      doPrograma = q.IsEmpty() && ignoraPassosAusentes();
    } catch (const EErro&) {
    }
    if (!doPrograma) {
      TMessageUtil::FAlerta(
        QStringLiteral("Existem atualizações anteriores para serem rodadas. Entre em contato com o suporte"));
      return;
    }
    try {
      PGravaScript(QString::fromLatin1(kScriptBase903), true);
    } catch (const EErro&) {
      return; // reported by the recording
    }
  }

  // Taken for one of this program's own once: marked, so it stays so.
  if (ignoraPassosAusentes() && FScriptPendente(QString::fromLatin1(kScriptBancoDoPrograma))) {
    try {
      PGravaScript(QString::fromLatin1(kScriptBancoDoPrograma), true);
    } catch (const EErro&) {
      return; // reported by the recording
    }
  }

  PCriaQueryTrabalho();
  try {
    if (!TSessao::get()->getDataMovimento().isValid()) TSessao::get()->setDataMovimento(QDate::currentDate());
    try {
      // The offline integration's triggers are off while the steps between
      // these two positions run; switched off before the first of them that
      // runs, so that a run with none of them pending leaves them alone.
      bool janelaSemTriggers = false, desligouNaJanela = false;
      for (const TEntradaListaAnterior& entrada : m_lista) {
        if (entrada.posicao == kPosicaoNovoDav) janelaSemTriggers = true;
        // An empty step changes nothing and is never recorded.
        if (entrada.variante != TVariantePassoAnterior::E && condicaoAtendida(entrada)) {
          const QString nome = QString::fromUtf8(entrada.nome);
          if (FScriptPendente(nome)) {
            const auto corpos = m_passos.doMomento(TMomentoPasso::Passos);
            const auto corpo = std::find_if(corpos.cbegin(), corpos.cend(),
                                            [&](const auto& p) { return p.ordem == entrada.posicao; });
            if (corpo != corpos.cend() && corpo->rotina) {
              if (janelaSemTriggers && !desligouNaJanela) {
                pAtivaDesativaTriggersOffline(false);
                desligouNaJanela = true;
              }
              executaPasso(entrada, *corpo);
            } else if (!ignoraPassosAusentes()) {
              PInformaProgresso(nome, 0);
              throw EErro("A etapa de atualização \"" + nome +
                          "\" não está disponível nesta versão do programa. Ela e as seguintes não foram aplicadas.");
            }
          }
        }
        if (entrada.posicao == kPosicaoRefactoryNfEnt) {
          janelaSemTriggers = false;
          if (desligouNaJanela) pAtivaDesativaTriggersOffline(true);
          desligouNaJanela = false;
        }
      }
    } catch (...) {
      // Switched on again also when a step between the two switches failed.
      if (!m_triggersDesligados.isEmpty()) pAtivaDesativaTriggersOffline(true);
      throw;
    }

    if (!FFiliaisSemRegime.isEmpty())
      TMessageUtil::FAlerta("ATENÇÃO. Na tela de CADASTRO DE FILIAIS foi criada uma configuração de REGIME TRIBUTÁRIO "
                            "e não foi \rpossível configurá-la automaticamente. É imprescindível que as seguintes "
                            "filiais sejam configuradas:\r" +
                            FFiliaisSemRegime.left(FFiliaisSemRegime.size() - 2) + ".");
    PConfirmaTransacao(1);
  } catch (const EErro& e) {
    try { PCancelaTransacao(1); } catch (const EErro&) {}
    PReportaErro(QStringLiteral("Erro na atualização do banco de dados."), "Exceção: " + e.mensagem());
  }
  PRestauraEstadosGuardados();
  PLiberaQueryTrabalho();
}

void PAtualizaBaseAnterior(TConexaoBanco* conexao, bool integracaoOffline, TAoProgresso aoProgresso, TAoErro aoErro)
{
  TConexoesPrograma::get()->desconectarTodas();
  TAtualizaBaseDados motor(conexao, std::move(aoProgresso), std::move(aoErro), integracaoOffline);
  motor.PExecutaAtualizacaoAnterior();
}

void PAtualizaBancoCompleto(TConexaoBanco* conexao, bool integracaoOffline, TAoProgresso aoProgresso, TAoErro aoErro,
                            const QString& nomeEmpresa)
{
  const TScriptsRetidos scripts(conexao);
  {
    // Refused here, before anything changes, while another workstation
    // updates the database.
    TUtilsAtualizaBD trava(conexao, {}, {}, integracaoOffline);
    trava.PTomaTravaAtualizacao();
  }
  PAtualizaBaseAnterior(conexao, integracaoOffline, aoProgresso, aoErro);
  TAtualizacaoBaseDados::PAtualizaBase(conexao, integracaoOffline, std::move(aoProgresso), std::move(aoErro),
                                       nomeEmpresa);
}
