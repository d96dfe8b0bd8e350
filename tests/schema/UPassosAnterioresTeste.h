#pragma once
// A database created from nothing with the engine of the older list at hand:
// entries run by their positions, made pending again, and the keys and
// indices they leave read back.
#include "UEsquemaTeste.h"
#include "UFormatoDicionario.h"
#include "core/bd/UConexaoBanco.h"
#include "core/sessao/USessao.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UListaAnterior.h"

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

private:
  QString m_empresa;
  QString m_modulo;
};

