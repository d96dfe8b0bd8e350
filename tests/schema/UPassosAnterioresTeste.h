#pragma once
// A database created from nothing with the engine of the older list at hand:
// entries run by their positions, made pending again, and the keys and
// indices they leave read back.
#include "UEsquemaTeste.h"
#include "UFormatoDicionario.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UInjecaoFalhas.h"
#include "core/sessao/USessao.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UListaAnterior.h"
#include <functional>

using V = TVariantePassoAnterior;

// The entries of the older list at these positions.
inline QList<TEntradaListaAnterior> entradasDaLista(std::initializer_list<int> posicoes)
{
  QList<TEntradaListaAnterior> r;
  for (int p : posicoes) r << FListaAnterior()[p - 1];
  return r;
}

class PassosAnterioresTeste : public EsquemaTeste {
protected:
  void TearDown() override
  {
    TSessao::get()->setNomeEmpresa(m_empresa);
    TSessao::get()->setModulo(m_modulo);
    EsquemaTeste::TearDown();
  }
  void SetUp() override
  {
    EsquemaTeste::SetUp();
    m_empresa = TSessao::get()->getNomeEmpresa();
    m_modulo = TSessao::get()->getCodigoModulo();
  }
  std::unique_ptr<TAtualizaBaseDados> motor(std::initializer_list<int> posicoes)
  {
    auto m = std::make_unique<TAtualizaBaseDados>(
      cn(), [this](const QString& t, int p) { progresso << QString::number(p) + ": " + t; },
      [this](const QString& t, const QString& d) { erros << t + " | " + d; }, true);
    m->setLista(entradasDaLista(posicoes));
    return m;
  }
  // Runs the entries at these positions that are pending.
  void roda(std::initializer_list<int> posicoes) { motor(posicoes)->PExecutaAtualizacaoAnterior(); }
  void pendente(int posicao)
  {
    sql("DELETE FROM SCRIPTS WHERE SCRIPT = '" + QString::fromUtf8(FListaAnterior()[posicao - 1].nome) + "'");
  }
  bool gravado(int posicao)
  {
    return valor("SELECT COUNT(*) FROM SCRIPTS WHERE SCRIPT = '" +
                 QString::fromUtf8(FListaAnterior()[posicao - 1].nome) + "'") == "1";
  }
  QString chave(const QString& tabela)
  {
    return valor("SELECT TRIM(RC.RDB$CONSTRAINT_NAME) || ':' || (SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM (SELECT "
                 "S2.RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS S2 WHERE S2.RDB$INDEX_NAME = RC.RDB$INDEX_NAME ORDER BY "
                 "S2.RDB$FIELD_POSITION) S) FROM RDB$RELATION_CONSTRAINTS RC WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY "
                 "KEY' AND RC.RDB$RELATION_NAME = '" + tabela + "'");
  }
  int indices(const QString& nomes)
  {
    return valor("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME IN (" + nomes + ")").toInt();
  }
  QStringList linhas(const QString& consulta) { return teste::linhasConsulta(cn(), consulta); }
  // Runs `executa` twice from what `prepara` leaves: once counting its
  // statements, once with the one that begins with `inicio` (the first such,
  // or the last with `ultimo`) made to fail. Gives the injected failure's
  // message; the second run's reports are left in `erros`. Empty when no
  // statement begins so.
  QString falhaNoComando(const std::function<void()>& executa, const QString& inicio, bool ultimo,
                         const std::function<void()>& prepara)
  {
    const auto executaSemEscapar = [&] {
      try {
        executa();
      } catch (const EErro& e) {
        ADD_FAILURE() << "a falha escapou: " << e.mensagem().toStdString();
      }
    };
    prepara();
    erros.clear();
    TInjecaoFalhas::armar(0, cn());
    executaSemEscapar();
    TInjecaoFalhas::desarmar();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    const QStringList comandos = TInjecaoFalhas::textos();
    int n = 0;
    for (int i = 0; i < comandos.size(); ++i)
      if (comandos[i].startsWith(inicio) && (ultimo || n == 0)) n = i + 1;
    if (n == 0) {
      ADD_FAILURE() << "nenhum comando começa com " << inicio.toStdString();
      return {};
    }
    prepara();
    erros.clear();
    TInjecaoFalhas::armar(n, cn());
    executaSemEscapar();
    TInjecaoFalhas::desarmar();
    EXPECT_TRUE(TInjecaoFalhas::disparou());
    EXPECT_EQ(TInjecaoFalhas::comandoFalho().toStdString(), comandos[n - 1].toStdString());
    return TInjecaoFalhas::mensagem(n);
  }
  // The same for a run of the entry at `posicao` (`prepara` makes it pending).
  QString falhaNoComando(int posicao, const QString& inicio, bool ultimo, const std::function<void()>& prepara)
  {
    return falhaNoComando([&] { roda({posicao}); }, inicio, ultimo, prepara);
  }
  // The table's columns in their order, each as "NAME DOMAIN [NN] [=default]".
  QStringList colunas(const QString& tabela)
  {
    return linhas("SELECT TRIM(RF.RDB$FIELD_NAME) || ' ' || TRIM(RF.RDB$FIELD_SOURCE) || "
                  "IIF(COALESCE(RF.RDB$NULL_FLAG, 0) = 1, CAST(' NN' AS VARCHAR(3)), CAST('' AS VARCHAR(3))) || "
                  "COALESCE(' =' || TRIM(BOTH '''' FROM TRIM(SUBSTRING(CAST(RF.RDB$DEFAULT_SOURCE AS VARCHAR(200)) "
                  "FROM 8))), '') FROM RDB$RELATION_FIELDS RF WHERE RF.RDB$RELATION_NAME = '" + tabela +
                  "' ORDER BY RF.RDB$FIELD_POSITION");
  }
  // The reports of the entry run with its first statement that holds
  // `trecho` made to fail; `prepara` sets the database up before each run.
  // The statements are counted on a run just before (what a run reads
  // depends on what the runs before it left, so counting and failing go on
  // until the statement failed is that one); no report at all when no
  // statement held it.
  QStringList errosComFalhaEm(int posicao, const QString& trecho, const std::function<void()>& prepara)
  {
    for (int tentativa = 0; tentativa < 4; ++tentativa) {
      prepara();
      pendente(posicao);
      TInjecaoFalhas::armar(0, cn());
      roda({posicao});
      TInjecaoFalhas::desarmar();
      const QStringList textos = TInjecaoFalhas::textos();
      int n = 0;
      for (int i = 0; i < textos.size() && !n; ++i)
        if (textos[i].contains(trecho, Qt::CaseInsensitive)) n = i + 1;
      if (!n) return {};
      prepara();
      pendente(posicao);
      erros.clear();
      TInjecaoFalhas::armar(n, cn());
      roda({posicao});
      TInjecaoFalhas::desarmar();
      if (TInjecaoFalhas::disparou() && TInjecaoFalhas::comandoFalho().contains(trecho, Qt::CaseInsensitive))
        return erros;
    }
    return {};
  }
  // The titles of those reports ("title | detail").
  static QStringList titulos(const QStringList& relatos)
  {
    QStringList r;
    for (const QString& e : relatos) r << e.section(QStringLiteral(" | "), 0, 0);
    return r;
  }
  // A statement of a step (a piece of its text), how the database is set up
  // for the step to run it, and the title its failure is reported under.
  struct TFalhaTitulada {
    QString trecho;
    std::function<void()> prepara;
    QString titulo;
  };
  // Each statement's failure reported under its own title, then under the
  // step's, and nothing else.
  void verificaTitulos(int posicao, const QString& tituloPasso, const QList<TFalhaTitulada>& casos)
  {
    for (const TFalhaTitulada& c : casos) {
      SCOPED_TRACE(c.trecho.toStdString());
      const QStringList relatos = errosComFalhaEm(posicao, c.trecho, c.prepara);
      EXPECT_EQ(titulos(relatos), QStringList({c.titulo, tituloPasso})) << relatos.join('\n').toStdString();
    }
  }
  // The table keyed on these columns under this name (its key dropped first).
  void chaveAntiga(const QString& tabela, const QString& nome, const QString& campos)
  {
    const QString atual = chave(tabela).section(':', 0, 0);
    if (!atual.isEmpty()) sql("ALTER TABLE " + tabela + " DROP CONSTRAINT " + atual);
    sql("ALTER TABLE " + tabela + " ADD CONSTRAINT " + nome + " PRIMARY KEY (" + campos + ")");
  }
  // The column made again with this type (dropped first where it is).
  void colunaAntiga(const QString& tabela, const QString& campo, const QString& tipo)
  {
    if (valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '" + tabela +
              "' AND RDB$FIELD_NAME = '" + campo + "'") == "1")
      sql("ALTER TABLE " + tabela + " DROP " + campo);
    sql("ALTER TABLE " + tabela + " ADD " + campo + " " + tipo);
  }
  // The column's domain ("" without the column).
  QString dominioDe(const QString& tabela, const QString& campo)
  {
    return valor("SELECT TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '" + tabela +
                 "' AND RDB$FIELD_NAME = '" + campo + "'");
  }
  // The message of the statement's failure (empty: it ran).
  QString falhaDe(const QString& comando)
  {
    try {
      sql(comando);
    } catch (const EErro& e) {
      return e.mensagem();
    }
    return {};
  }
  // The database of an older installation: the ledger keeps its running
  // values and the inventory, transfer and entry/exit tables are there.
  void comLedgerCompleto()
  {
    // A database of this program has all of it; an older one made by a test
    // gets what it lacks.
    const struct {
      const char* tabela;
      const char* coluna;
    } colunas[] = {{"MVGERAL", "ESTOQANT NUMERICO"},          {"MVGERAL", "PRECMEDANT NUMERICO"},
                   {"MVGERAL", "PRECOMEDIO NUMERICO"},        {"INVENTA", "CODEMPRESA VARCHAR(2)"},
                   {"INVENTA", "DATAINV DATE"},               {"INVENTA", "CODPROD VARCHAR(6)"},
                   {"INVENTA", "DOCUMENTO VARCHAR(10)"},      {"INVENTA", "CODGRADE VARCHAR(4)"},
                   {"INVENTA", "CODCAUSA VARCHAR(3)"},        {"CAUSINV", "CODCAUSA VARCHAR(3)"},
                   {"CAUSINV", "DESCRICAO VARCHAR(30)"},      {"MVENTSAI", "TIPOMOV VARCHAR(1)"},
                   {"MVENTSAI", "CODEMPRESA VARCHAR(2)"},     {"MVENTSAI", "DT_MOVIMENTO DATE"},
                   {"MVENTSAI", "DOCUMENTO VARCHAR(10)"},     {"MVENTSAI", "CODPROD VARCHAR(6)"},
                   {"MVENTSAI", "CODGRADE VARCHAR(4)"},       {"MVENTSAI", "VALORUNIT DOUBLE PRECISION"},
                   {"TRANSFESTOQUE", "DOCUMENTO VARCHAR(10)"}, {"TRANSFESTOQUE", "CODPROD VARCHAR(6)"},
                   {"TRANSFESTOQUE", "CODGRADE VARCHAR(4)"},  {"TRANSFESTOQUE", "EMPRESAORIGEM VARCHAR(2)"},
                   {"TRANSFESTOQUE", "EMPRESADESTINO VARCHAR(2)"}};
    for (const auto& c : colunas) {
      const QString tabela = QString::fromLatin1(c.tabela);
      const QString definicao = QString::fromLatin1(c.coluna);
      if (valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '" + tabela + "'") == "0")
        sql("CREATE TABLE " + tabela + " (" + definicao + ")");
      else if (valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '" + tabela +
                     "' AND RDB$FIELD_NAME = '" + definicao.section(' ', 0, 0) + "'") == "0")
        sql("ALTER TABLE " + tabela + " ADD " + definicao);
    }
  }
  void movimentoEstoque(const char* prod, const char* dia, int seq, const char* tipo, const char* qtd, const char* custo,
                 const char* agente = "A", const char* codigo = "0000000000")
  {
    sql(QStringLiteral("INSERT INTO MVGERAL (CODEMPRESA, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOAGENTE, CODIGOAGENTE, "
                       "TIPOMOV, DOCUMENTO, SEQUENCIA, QUANTIDADE, PRECOCUSTO) VALUES ('01', '%1', 'G1', '%2', '%6', "
                       "'%7', '%3', 'D%4', %4, %5, %8)")
          .arg(QLatin1String(prod), QLatin1String(dia), QLatin1String(tipo), QString::number(seq), QLatin1String(qtd),
               QLatin1String(agente), QLatin1String(codigo), QLatin1String(custo)));
  }
  void reprocessaEstoque(const char* prod, const char* dia, int seq, const char* tipo, const char* operacao)
  {
    sql(QStringLiteral("EXECUTE PROCEDURE PREPROCESSA_MVGERAL('01', '%1', 'G1', '%2', 'A', '0000000000', '%3', 'D%4', "
                       "%4, '%5')")
          .arg(QLatin1String(prod), QLatin1String(dia), QLatin1String(tipo), QString::number(seq),
               QLatin1String(operacao)));
  }

private:
  QString m_empresa;
  QString m_modulo;
};

