#pragma once
// The entry window's tests: logged in as ADMIN at branch 01; the test writes
// its rows, then opens the window (or a subclass of it reaching protected
// handlers) on the test database.
#include "UApoioCadastros.h"
#include "core/controles/UServicosJanelas.h"
#include "purchasing/entry/UFEntMat.h"

template <typename J>
class TesteJanelaEntradaDe : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    TServicosJanelas::setUsuarioLogado([] { return QStringLiteral("ADMIN"); });
    TServicosJanelas::setFilialLogada([] { return QStringLiteral("01"); });
  }
  // Opens the window and drops what it said on opening.
  J* abreEntrada()
  {
    abre<J>([] { return new J(); });
    processa();
    novasMensagens();
    return e();
  }
  J* e() const { return static_cast<J*>(janela.data()); }
};

using TesteJanelaEntrada = TesteJanelaEntradaDe<TFEntMat>;
